#pragma once
// Office Open XML workbooks (.xlsx), read and write.
// Bad input throws reading::ReadError (a sheet::WorkbookError): the fault, the part where it was met.
#include <string>
#include <string_view>

#include "outside/sheet/column_filter.h"
#include "outside/sheet/workbook.h"

namespace xlsx {

sheet::Workbook read_workbook(std::string_view bytes, const sheet::ColumnFilter& columns = {});
std::string write_workbook(const sheet::Workbook&);

}  // namespace xlsx
