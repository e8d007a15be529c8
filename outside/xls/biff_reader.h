#pragma once
// A BIFF5/7/8 Workbook stream into the model. Throws ReadError.
#include <string_view>

#include "outside/sheet/column_filter.h"
#include "outside/sheet/workbook.h"

namespace xls {

sheet::Workbook read_biff(std::string_view stream, const sheet::ColumnFilter& columns = {});

}  // namespace xls
