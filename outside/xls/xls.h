#pragma once
// .xls workbooks: BIFF8 in a compound file, read and write; BIFF5/BIFF7 read. The other shapes
// stores save under a .xls name are outside/open's.
// Bad input throws reading::ReadError (a sheet::WorkbookError), with the fault and its reason.
#include <string>
#include <string_view>

#include "outside/sheet/column_filter.h"
#include "outside/sheet/workbook.h"

namespace xls {

// A compound file or a bare BIFF stream.
bool looks_like_biff(std::string_view bytes);
sheet::Workbook read_workbook(std::string_view bytes, const sheet::ColumnFilter& columns = {});
std::string write_workbook(const sheet::Workbook&);  // BIFF8 in a compound file

}  // namespace xls
