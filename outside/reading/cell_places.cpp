#include "outside/reading/cell_places.h"

#include "outside/reading/read_error.h"

namespace reading {

void CellPlaces::charge(std::size_t places, std::string_view where) {
    places_ += places;
    if (places_ > budget_) too_large(where, "单元格过多");
}

sheet::Cell& CellPlaces::grow(sheet::Row& row, int c, std::string_view where) {
    charge(std::size_t(c) - row.cells.size(), where);
    // Cells mostly come in order, each one past the last.
    if (std::size_t(c) == row.cells.size() + 1) return row.cells.emplace_back();
    row.cells.resize(std::size_t(c));
    return row.cells[std::size_t(c - 1)];
}

sheet::Row& CellPlaces::row(sheet::Sheet& s, int r, std::string_view where) {
    if (r > s.row_count()) charge(std::size_t(r - s.row_count()), where);
    return s.row_for_write(r);
}

sheet::Column& CellPlaces::column(sheet::Sheet& s, int c, std::string_view where) {
    if (!s.column(c)) {
        int stored = 0;  // the columns the sheet keeps now: the last k with column(k)
        for (int step = 1 << 14; step > 0; step >>= 1)
            if (stored + step < c && s.column(stored + step)) stored += step;
        charge(std::size_t(c - stored), where);
    }
    return s.column_for_write(c);
}

}  // namespace reading
