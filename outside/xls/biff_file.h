#pragma once
// A .xls file proper: BIFF in a compound file, or a bare BIFF stream. Throws ReadError.
#include <string_view>

#include "outside/sheet/column_filter.h"
#include "outside/sheet/workbook.h"

namespace xls {

bool looks_like_bare_biff(std::string_view bytes);
sheet::Workbook read_biff_file(std::string_view bytes, const sheet::ColumnFilter& columns = {});

}  // namespace xls
