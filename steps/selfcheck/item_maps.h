#pragma once
// For button 6: the previous stocktake's profit/loss quantity into column K and
// the shelf labels of the electronic shelf table into column B, both matched by item code.
#include <string>
#include <unordered_map>

#include "outside/sheet/sheet.h"

namespace steps::selfcheck {

// Item-code text -> a value as its sheet holds it. Keys compare exactly (letter case counts);
// the lowest row of a code wins.
using ItemCodeMap = std::unordered_map<std::string, sheet::Value>;

// From rows 2 to the last non-empty cell of code_column: code_column's item-code text -> the value
// of value_column. Rows with an empty code are skipped.
ItemCodeMap map_by_item_code(const sheet::Sheet&, int code_column, int value_column);

// K of every data row: the map's value for its code as read (so an empty G gives an empty K);
// the number 0 for an empty code or one the map does not hold.
void fill_previous_differences(sheet::Sheet& self_check, const ItemCodeMap& previous);

// B of every data row: "货号为空" for an empty code, the map's labels (as the table holds them,
// A01货架/B03货架) for a known one, "未找到" otherwise.
void fill_shelf_numbers(sheet::Sheet& self_check, const ItemCodeMap& shelves);

}  // namespace steps::selfcheck
