#pragma once
// Storing read cells with a bound on memory: rows are kept densely up to their last cell, and
// sheets densely up to their last row and column, so a hostile file of a million rows that each
// name column XFD, or of thousands of sheets that each name row 1048576, would need terabytes.
// Every reader places its rows, columns and cells through here and is refused past the bound
// (a row or a column counts as one place, about the size of a cell).
#include <cstddef>
#include <string_view>

#include "outside/sheet/sheet.h"

namespace reading {

class CellPlaces {
public:
    // A dense sheet spends at least a dozen bytes of XML on a cell and a sparse real one still
    // about one byte per place, so the bound grows with the input: a floor of 4M places
    // (190 MB), plus 16 places per byte read.
    static constexpr std::size_t kFloor = std::size_t(4) << 20;
    static constexpr std::size_t kPerByte = 16;

    void allow(std::size_t input_bytes) { budget_ += kPerByte * input_bytes; }
    // One budget for the whole workbook. `where` names the part in the message.
    // The cell at (r, c) of a row already fetched for writing; r and c within the sheet's limits.
    sheet::Cell& at(sheet::Row& row, int c, std::string_view where) {
        if (std::size_t(c) <= row.cells.size()) return row.cells[std::size_t(c - 1)];
        return grow(row, c, where);
    }
    sheet::Row& row(sheet::Sheet& s, int r, std::string_view where);
    sheet::Column& column(sheet::Sheet& s, int c, std::string_view where);
    void put(sheet::Sheet& s, int r, int c, sheet::Value v, sheet::StyleId style, std::string_view where) {
        at(row(s, r, where), c, where) = sheet::Cell{std::move(v), style};
    }

private:
    sheet::Cell& grow(sheet::Row& row, int c, std::string_view where);
    void charge(std::size_t places, std::string_view where);
    std::size_t places_ = 0;
    std::size_t budget_ = kFloor;
};

}  // namespace reading
