#pragma once
// Office Open XML workbooks (.xlsx), read and write.
// Bad input throws sheet::WorkbookError with a Chinese description and a number.
#include <string>
#include <string_view>

#include "outside/sheet/column_filter.h"
#include "outside/sheet/workbook.h"

namespace xlsx {

sheet::Workbook read_workbook(std::string_view bytes, const sheet::ColumnFilter& columns = {});
std::string write_workbook(const sheet::Workbook&);

}  // namespace xlsx
