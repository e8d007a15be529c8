#pragma once
// Storing read cells with a bound on memory: rows are kept densely up to their last cell, so a
// hostile file of a million rows that each name column XFD would need terabytes. Every reader
// places its cells through here and is refused past the bound.
#include <cstddef>
#include <string_view>

#include "outside/sheet/sheet.h"

namespace xlsx {

class CellPlaces {
public:
    static constexpr std::size_t kMax = std::size_t(32) << 20;  // 1.5 GB of cells at most

    // One budget for the whole workbook. `where` names the part in the message.
    // The cell at (r, c) of a row already fetched for writing; r and c within the sheet's limits.
    sheet::Cell& at(sheet::Row& row, int c, std::string_view where);
    void put(sheet::Sheet& s, int r, int c, sheet::Value v, sheet::StyleId style, std::string_view where) {
        at(s.row_for_write(r), c, where) = sheet::Cell{std::move(v), style};
    }

private:
    std::size_t places_ = 0;
};

}  // namespace xlsx
