#pragma once
// .xls workbooks: BIFF8 in a compound file, read and write; BIFF5/BIFF7 read.
// Reading looks at the bytes, not the name, and opens what Excel opens under a .xls name:
// an .xlsx package, SpreadsheetML 2003 XML, an HTML table, CSV or tab-separated text.
// Bad input throws sheet::WorkbookError with a Chinese description and a number.
#include <string>
#include <string_view>

#include "outside/sheet/workbook.h"

namespace xls {

sheet::Workbook read_workbook(std::string_view bytes);
std::string write_workbook(const sheet::Workbook&);  // BIFF8 in a compound file

}  // namespace xls
