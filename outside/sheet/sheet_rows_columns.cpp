// Inserting, deleting and sorting whole rows and columns.
#include <algorithm>
#include <numeric>
#include <string>

#include "error.h"
#include "sheet.h"

namespace sheet {

namespace {

// Moves the span [first, last] of merges (rows or columns, chosen by the accessors) when `count`
// lines are inserted before `at` (count > 0) or deleted from `at` on (count < 0).
template <typename Lo, typename Hi>
void shift_merges(std::vector<CellRange>& merges, int at, int count, Lo lo, Hi hi) {
    std::vector<CellRange> kept;
    for (CellRange m : merges) {
        int& a = lo(m);
        int& b = hi(m);
        if (count > 0) {
            if (a >= at) a += count;
            if (b >= at) b += count;
        } else {
            int del_first = at, del_last = at - count - 1;
            auto moved = [&](int x) { return x > del_last ? x + count : x; };
            if (a >= del_first && b <= del_last) continue;  // the whole merge is deleted
            int na = a >= del_first && a <= del_last ? del_first : moved(a);
            int nb = b >= del_first && b <= del_last ? del_first - 1 : moved(b);
            a = na;
            b = nb;
        }
        if (m.rows() > 1 || m.cols() > 1) kept.push_back(m);
    }
    merges = std::move(kept);
}

// Excel drops what an insert pushes off the grid when it is only formatting or empty, and refuses
// the insert when a cell with a value would fall off.
[[noreturn]] void refuse_insert(const std::string& sheet_name, const char* what) {
    throw WorkbookError(error_number::kTooLarge, "无法插入" + std::string(what) + "：工作表“" + sheet_name +
                                                     "”末尾有内容的单元格会被移出工作表");
}

bool any_value(const RowCells& cells, std::size_t from) {
    for (std::size_t i = from; i < cells.size(); ++i)
        if (!is_empty(cells[i].value)) return true;
    return false;
}

// Merges pushed wholly off the grid go; one that reaches past its edge ends at the edge.
template <typename Lo, typename Hi>
void clip_merges(std::vector<CellRange>& merges, int limit, Lo lo, Hi hi) {
    std::erase_if(merges, [&](CellRange& m) { return lo(m) > limit; });
    for (CellRange& m : merges) hi(m) = std::min(hi(m), limit);
    std::erase_if(merges, [](const CellRange& m) { return m.rows() < 2 && m.cols() < 2; });
}

}  // namespace

void Sheet::insert_rows(int at, int count) {
    if (count <= 0 || at < 1 || at > kMaxRows) return;
    count = std::min(count, kMaxRows - at + 1);
    const std::size_t kept = std::size_t(kMaxRows - count);  // rows before the insert that stay
    for (std::size_t r = kept; r < rows_.size(); ++r)
        if (any_value(rows_[r].cells, 0)) refuse_insert(name_, "行");
    if (at <= int(rows_.size())) {
        if (rows_.size() > kept) rows_.resize(kept);
        rows_.insert(rows_.begin() + (at - 1), count, Row{});
    }
    auto lo = [](CellRange& m) -> int& { return m.row1; };
    auto hi = [](CellRange& m) -> int& { return m.row2; };
    shift_merges(merges_, at, count, lo, hi);
    clip_merges(merges_, kMaxRows, lo, hi);
}

void Sheet::delete_rows(int at, int count) {
    if (count <= 0 || at < 1) return;
    if (at <= int(rows_.size())) {
        int last = std::min<int>(at - 1 + count, int(rows_.size()));
        rows_.erase(rows_.begin() + (at - 1), rows_.begin() + last);
    }
    shift_merges(merges_, at, -count, [](CellRange& m) -> int& { return m.row1; },
                 [](CellRange& m) -> int& { return m.row2; });
}

void Sheet::insert_columns(int at, int count) {
    if (count <= 0 || at < 1 || at > kMaxCols) return;
    count = std::min(count, kMaxCols - at + 1);
    const std::size_t kept = std::size_t(kMaxCols - count);  // columns before the insert that stay
    for (const auto& row : rows_)
        if (any_value(row.cells, kept)) refuse_insert(name_, "列");
    // Excel gives the new cells the format of the column to their left.
    auto insert = [&](auto& v, auto blank) {
        if (at > int(v.size())) return;
        if (v.size() > kept) v.resize(kept);
        v.insert(v.begin() + (at - 1), count, blank);
    };
    for (auto& row : rows_) insert(row.cells, Cell{});
    insert(columns_, Column{});
    auto lo = [](CellRange& m) -> int& { return m.col1; };
    auto hi = [](CellRange& m) -> int& { return m.col2; };
    shift_merges(merges_, at, count, lo, hi);
    clip_merges(merges_, kMaxCols, lo, hi);
}

void Sheet::delete_columns(int at, int count) {
    if (count <= 0 || at < 1) return;
    auto erase = [&](auto& v) {
        if (at <= int(v.size())) {
            int last = std::min<int>(at - 1 + count, int(v.size()));
            v.erase(v.begin() + (at - 1), v.begin() + last);
        }
    };
    for (auto& row : rows_) erase(row.cells);
    erase(columns_);
    shift_merges(merges_, at, -count, [](CellRange& m) -> int& { return m.col1; },
                 [](CellRange& m) -> int& { return m.col2; });
}

void Sheet::sort_rows(const CellRange& range, int key_col, const ValueLess& less) {
    int n = range.rows();
    if (n < 2) return;
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), range.row1);
    std::vector<Value> keys(n);
    for (int i = 0; i < n; ++i) keys[i] = value(range.row1 + i, key_col);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return less(keys[a - range.row1], keys[b - range.row1]); });

    std::vector<std::vector<Cell>> moved(n, std::vector<Cell>(range.cols()));
    for (int i = 0; i < n; ++i)
        for (int c = range.col1; c <= range.col2; ++c) {
            const Cell* cell = find(order[i], c);
            if (cell) moved[i][c - range.col1] = *cell;
        }
    for (int i = 0; i < n; ++i)
        for (int c = range.col1; c <= range.col2; ++c) {
            Cell& src = moved[i][c - range.col1];
            if (Cell* dst = find(range.row1 + i, c))
                *dst = std::move(src);
            else if (!is_empty(src.value) || src.style != kInheritStyle)
                at(range.row1 + i, c) = std::move(src);
        }
}

}  // namespace sheet
