#pragma once
// The print titles and print area of a sheet as built-in defined names
// (_xlnm.Print_Titles, _xlnm.Print_Area) [ECMA-376 Part 1 §18.2.5, §18.2.6].
#include <optional>
#include <string>
#include <string_view>

#include "outside/sheet/page_setup.h"

namespace xlsx {

// 'Sheet name'!  with any ' doubled; plain names stay unquoted.
std::string sheet_prefix(std::string_view sheet_name);
std::string print_titles_formula(std::string_view sheet_name, const sheet::RowSpan& rows);  // 'S'!$1:$2
std::string print_area_formula(std::string_view sheet_name, const sheet::CellRange& area);  // 'S'!$A$1:$M$9

struct PrintName {
    std::string sheet;  // the sheet the formula names; empty when it names none
    std::optional<sheet::RowSpan> rows;
    std::optional<sheet::CellRange> area;
};
// Reads the first row span (titles) or cell range (area) of such a formula; titles may also
// name columns ("'S'!$A:$B,'S'!$1:$2"), which the model does not keep.
PrintName parse_print_name(std::string_view formula);

}  // namespace xlsx
