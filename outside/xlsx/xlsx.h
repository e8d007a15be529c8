#pragma once
// Office Open XML workbooks (.xlsx), read and write.
// Bad input throws sheet::WorkbookError with a Chinese description and a number.
#include <string>
#include <string_view>

#include "outside/sheet/workbook.h"

namespace xlsx {

sheet::Workbook read_workbook(std::string_view bytes);
std::string write_workbook(const sheet::Workbook&);

// The XML and HTML shapes that back offices save under a .xls name.
sheet::Workbook read_spreadsheet_ml(std::string_view bytes);  // SpreadsheetML 2003
sheet::Workbook read_html_table(std::string_view bytes);      // the first <table> (UTF-8 or GBK)

}  // namespace xlsx
