#pragma once
// Workbooks that exercise what the model holds, and a comparison that names the first difference.
#include <string>

#include "outside/sheet/workbook.h"
#include "tests/support/test_files.h"

namespace xlsx_test {

// A print table as the steps finish one: title merge, header fill, banding, borders, widths,
// heights, number formats, text codes, and the page setup with footers, titles and area.
sheet::Workbook print_table();

// "" when equal, else a description of the first difference (values, resolved styles, widths,
// hidden columns, heights, hidden rows, merges, page setup, names, date system).
std::string difference(const sheet::Workbook& expected, const sheet::Workbook& actual);

using test_support::read_file;
using test_support::write_file;

}  // namespace xlsx_test
