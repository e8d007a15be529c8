#pragma once
// The formulas of the built-in names Print_Area and Print_Titles [MS-XLS 2.4.150]: PtgArea3d
// references, several joined by PtgMemFunc/PtgUnion [MS-XLS 2.5.198.28].
#include <string>
#include <string_view>
#include <vector>

namespace xls {

constexpr unsigned kNamePrintArea = 0x06, kNamePrintTitles = 0x07;

struct Area3d {
    unsigned ixti = 0;
    unsigned row1 = 0, row2 = 0, col1 = 0, col2 = 0;  // 0-based, inclusive
};

// The areas of a name's formula; tokens other than areas, unions and parentheses end the walk.
std::vector<Area3d> areas_of(std::string_view rgce);
// One PtgArea3d, absolute (11 bytes).
std::string area_formula(const Area3d&);

}  // namespace xls
