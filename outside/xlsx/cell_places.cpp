/*
 * Widens a row up to the requested column, counting the added cells and checking the count before
 * allocating them.
 */
#include "cell_places.h"

#include "failure.h"

namespace xlsx {

sheet::Cell& CellPlaces::at(sheet::Row& row, int c, std::string_view where) {
    if (row.cells.size() < std::size_t(c)) {
        places_ += std::size_t(c) - row.cells.size();
        if (places_ > budget_) fail_too_large(where, "单元格过多");
        row.cells.resize(std::size_t(c));
    }
    return row.cells[std::size_t(c - 1)];
}

}  // namespace xlsx
