#pragma once
// Workbooks by their bytes, whatever their shape: what stores save under a .xls name is as often an
// .xlsx package, SpreadsheetML 2003, an HTML table or CSV as it is BIFF, and Excel opens them all.
// Bad input throws reading::ReadError (a sheet::WorkbookError): the fault, where it was met, and the
// Chinese description and number the staff see.
#include <string>
#include <string_view>

#include "outside/sheet/column_filter.h"
#include "outside/sheet/workbook.h"

namespace workbook_io {

// Looks at the bytes, never at a name: BIFF8/BIFF5 in a compound file or bare, an .xlsx package,
// SpreadsheetML 2003, an HTML table, CSV or tab-separated text (UTF-8, UTF-16 or GBK).
// `columns`: the columns the caller will look at; the others may be left out.
sheet::Workbook read(std::string_view bytes, const sheet::ColumnFilter& columns = {});
// BIFF8 in a compound file for Xls, Office Open XML for Xlsx.
std::string write(const sheet::Workbook&, sheet::FileFormat format);

// The shapes one by one.
sheet::Workbook read_spreadsheet_ml(std::string_view bytes);  // SpreadsheetML 2003
sheet::Workbook read_html_table(std::string_view bytes);      // the first <table> (UTF-8 or GBK)
// Comma- or tab-separated text, read as Excel opens it: UTF-8 with or without a BOM, UTF-16 with
// a BOM (Excel's "Unicode text"), otherwise GBK; number-like fields become numbers as in a
// General cell ("00123" gives 123).
sheet::Workbook read_text_table(std::string_view bytes);

}  // namespace workbook_io
