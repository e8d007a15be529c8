#pragma once
// Button 4's order: rows by their shelf number, as a Chinese-locale spreadsheet sorts ascending.
#include "outside/collation/collation.h"
#include "outside/sheet/sheet.h"

namespace steps::recheck {

// Sorts the rows of `range` (whole rows of its columns, with their formats) by the value in
// key_col: numbers first, then texts in the collation's order, then booleans and errors, empty
// cells last; equal keys keep their order.
void sort_by_shelf_number(sheet::Sheet& sheet, const sheet::CellRange& range, int key_col,
                          const collation::ChineseOrder& order);

}  // namespace steps::recheck
