/*
 * Builds maps from item code to a value out of one sheet and uses them to fill a column of the
 * self-check sheet. Both fill functions read the whole data block, change one column in memory and
 * write the block back, and codes on both sides pass through item_code_text() so that they compare
 * alike.
 */
#include "item_maps.h"

#include <algorithm>

#include "data_block.h"

namespace steps::selfcheck {

ItemCodeMap map_by_item_code(const sheet::Sheet& s, int code_column, int value_column) {
    ItemCodeMap map;
    const int last = s.last_row_in(code_column);
    if (last < 2) return map;
    // The two columns may stand in either order: code 4 and value 2 read columns 2 to 4, with the
    // code at index 2 and the value at index 0.
    const int first_col = std::min(code_column, value_column), last_col = std::max(code_column, value_column);
    const sheet::Block rows = s.read_block({2, first_col, last, last_col});
    map.reserve(rows.size());
    for (const auto& row : rows) {
        std::string code = item_code_text(row[code_column - first_col]);
        if (code.empty()) continue;
        // For a repeated code the lowest row in the sheet wins.
        map.insert_or_assign(std::move(code), row[value_column - first_col]);
    }
    return map;
}

void fill_previous_differences(sheet::Sheet& self_check, const ItemCodeMap& previous) {
    sheet::Block block = read_data_block(self_check, last_item_row(self_check));
    for (auto& row : block) {
        const std::string code = item_code_text(row[kCode - 1]);
        auto found = code.empty() ? previous.end() : previous.find(code);
        // A blank or unmatched code gets a numeric 0, not an empty cell.
        row[kPrevious - 1] = found != previous.end() ? found->second : sheet::Value(0.0);
    }
    write_data_block(self_check, block);
}

void fill_shelf_numbers(sheet::Sheet& self_check, const ItemCodeMap& shelves) {
    sheet::Block block = read_data_block(self_check, last_item_row(self_check));
    for (auto& row : block) {
        const std::string code = item_code_text(row[kCode - 1]);
        if (code.empty()) {
            row[kShelf - 1] = sheet::Value("货号为空");
        } else if (auto found = shelves.find(code); found != shelves.end()) {
            row[kShelf - 1] = found->second;
        } else {
            row[kShelf - 1] = sheet::Value("未找到");
        }
    }
    write_data_block(self_check, block);
}

}  // namespace steps::selfcheck
