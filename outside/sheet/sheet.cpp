/*
 * Stores one worksheet sparsely and answers for cells it does not hold. Lookups through find(),
 * row() and column() leave the grid alone; writes that may enlarge it go through at(),
 * row_for_write() or column_for_write(), which check the bounds and grow the vectors up to the
 * index asked for. Formats are ids into the StylePool, resolved from cell to row to column.
 * Growing can move elements, so a reference to a cell, row or column holds only until its vector
 * next grows.
 */
#include "sheet.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace sheet {

namespace {
// Lives as long as the program, so value() can return a reference even for a cell that is not
// stored.
const Value kEmptyValue{};

void check(int r, int c) {
    if (r < 1 || r > kMaxRows || c < 1 || c > kMaxCols)
        throw std::out_of_range("cell outside the sheet: row " + std::to_string(r) + ", column " +
                                std::to_string(c));
}
}  // namespace

Sheet::Sheet(std::string name, std::shared_ptr<StylePool> styles)
    : name_(std::move(name)), styles_(std::move(styles)) {}

const Cell* Sheet::find(int r, int c) const {
    if (r < 1 || r > int(rows_.size())) return nullptr;
    const auto& cells = rows_[r - 1].cells;
    if (c < 1 || c > int(cells.size())) return nullptr;
    return &cells[c - 1];
}

Cell* Sheet::find(int r, int c) { return const_cast<Cell*>(std::as_const(*this).find(r, c)); }

// Creates the cell when needed, along with the blank ones to its left; those keep kInheritStyle
// and so look the same as before.
Cell& Sheet::at(int r, int c) {
    check(r, c);
    Row& row = row_for_write(r);
    if (int(row.cells.size()) < c) row.cells.resize(c);
    return row.cells[c - 1];
}

const Row* Sheet::row(int r) const { return r >= 1 && r <= int(rows_.size()) ? &rows_[r - 1] : nullptr; }

void Sheet::reserve_rows(int n) { rows_.reserve(std::size_t(std::clamp(n, 0, kMaxRows))); }

Row& Sheet::row_for_write(int r) {
    check(r, 1);
    if (int(rows_.size()) < r) rows_.resize(r);
    return rows_[r - 1];
}

const Column* Sheet::column(int c) const {
    return c >= 1 && c <= int(columns_.size()) ? &columns_[c - 1] : nullptr;
}

Column& Sheet::column_for_write(int c) {
    check(1, c);
    if (int(columns_.size()) < c) columns_.resize(c);
    return columns_[c - 1];
}

// Counts stored cells even when they are blank; last_col() looks at values instead.
int Sheet::col_count() const {
    std::size_t n = columns_.size();
    for (const auto& row : rows_) n = std::max(n, row.cells.size());
    return int(n);
}

// ---- values ----

const Value& Sheet::value(int r, int c) const {
    const Cell* cell = find(r, c);
    return cell ? cell->value : kEmptyValue;
}

void Sheet::set_value(int r, int c, Value v) {
    // Writing nothing to a cell that does not exist must not create it, or clearing a large area
    // would fill the grid.
    if (is_empty(v) && !find(r, c)) return;
    Cell& cell = at(r, c);
    // The first write fixes the format the cell was inheriting as its own, so a later change to
    // Column::style alone no longer reaches it.
    if (cell.style == kInheritStyle) cell.style = resolved_id(r, c);
    cell.value = std::move(v);
}

// The format decides before the value is stored: "12" becomes the number 12 under General but
// stays text under "@". Text that parse_number() rejects is stored unchanged.
void Sheet::assign(int r, int c, Value v) {
    if (v.is_text() && !style(r, c).is_text_format()) {
        if (auto n = parse_number(v.text())) v = *n;
    }
    set_value(r, c, std::move(v));
}

Block Sheet::read_block(const CellRange& range) const {
    // The block has the full size of the range from the start, so rows and cells that are not
    // stored come out as empty values.
    Block block(range.rows(), std::vector<Value>(range.cols()));
    for (int r = range.row1; r <= range.row2; ++r) {
        const Row* row = this->row(r);
        if (!row) continue;
        int last = std::min<int>(range.col2, int(row->cells.size()));
        for (int c = range.col1; c <= last; ++c) block[r - range.row1][c - range.col1] = row->cells[c - 1].value;
    }
    return block;
}

void Sheet::assign_row(int r, int c, std::span<const Value> values) { put_row(r, c, values, true); }

void Sheet::set_row(int r, int c, std::span<const Value> values) { put_row(r, c, values, false); }

void Sheet::put_row(int r, int c, std::span<const Value> values, bool as_assigned) {
    if (values.empty()) return;
    check(r, c);
    // Both ends are checked before anything is touched, so a row of values that would run off the
    // sheet throws without storing part of it.
    check(r, c + int(values.size()) - 1);
    Row& row = row_for_write(r);
    const std::size_t first = std::size_t(c - 1), existing = row.cells.size();
    // Room up to the last value that makes or changes a cell; an empty value makes none.
    std::size_t end = first;
    // Scans from the right. With nothing stored and c = 3, the values {7, empty, empty} stop at i
    // = 1 and give end = 3, so columns 4 and 5 are not created.
    for (std::size_t i = values.size(); i > 0; --i)
        if (!is_empty(values[i - 1]) || first + i <= existing) {
            end = first + i;
            break;
        }
    if (row.cells.size() < end) row.cells.resize(end);
    for (std::size_t k = first; k < end; ++k) {
        const Value& v = values[k - first];
        // A gap between new values stays a blank cell that still inherits its format, as
        // set_value() would leave it.
        if (is_empty(v) && k >= existing) continue;
        const int col = int(k) + 1;
        Cell& cell = row.cells[k];
        if (cell.style == kInheritStyle) cell.style = resolved_id(r, col);
        if (as_assigned && v.is_text() && !styles_->get(cell.style).is_text_format())
            if (auto n = parse_number(v.text())) {
                cell.value = *n;
                continue;
            }
        cell.value = v;
    }
}

void Sheet::write_block(int r, int c, const Block& block) {
    for (std::size_t i = 0; i < block.size(); ++i) assign_row(r + int(i), c, block[i]);
}

void Sheet::clear_contents(const CellRange& range) {
    // Both loops stop at what is stored, so clearing whole columns creates no cells.
    for (int r = range.row1; r <= std::min<int>(range.row2, int(rows_.size())); ++r) {
        auto& cells = rows_[r - 1].cells;
        for (int c = range.col1; c <= std::min<int>(range.col2, int(cells.size())); ++c) cells[c - 1].value = Empty{};
    }
}

// ---- formats ----

StyleId Sheet::resolved_id(int r, int c) const {
    // The first level with a format of its own wins outright; formats are not blended between
    // cell, row and column.
    if (const Cell* cell = find(r, c); cell && cell->style != kInheritStyle) return cell->style;
    if (const Row* row = this->row(r); row && row->style != kInheritStyle) return row->style;
    if (const Column* col = column(c); col && col->style != kInheritStyle) return col->style;
    return kNormalStyle;
}

StyleId Sheet::style_id(int r, int c) const { return resolved_id(r, c); }
const Style& Sheet::style(int r, int c) const { return styles_->get(resolved_id(r, c)); }
void Sheet::set_style(int r, int c, const Style& s) { set_style_id(r, c, styles_->intern(s)); }
void Sheet::set_style_id(int r, int c, StyleId id) { at(r, c).style = id; }

namespace {
// Applies one change to many cells: each distinct style is changed and interned once.
class Restyler {
public:
    Restyler(StylePool& pool, const std::function<void(Style&)>& change) : pool_(pool), change_(change) {}
    StyleId operator()(StyleId from) {
        // A row or column without its own format starts the change from Normal.
        if (from == kInheritStyle) from = kNormalStyle;
        // Cannot match on the first call: last_from_ starts as kInheritStyle, which the line above
        // has just replaced.
        if (from == last_from_) return last_to_;  // a range mostly has one format
        auto it = changed_.find(from);
        if (it == changed_.end()) {
            // Works on a copy, since other cells may share the pooled style. The result is reused
            // for each cell with the same id, so change must depend on nothing but the style it is
            // given.
            Style s = pool_.get(from);
            change_(s);
            it = changed_.emplace(from, pool_.intern(s)).first;
        }
        last_from_ = from;
        last_to_ = it->second;
        return it->second;
    }

private:
    StylePool& pool_;
    const std::function<void(Style&)>& change_;
    std::unordered_map<StyleId, StyleId> changed_;
    StyleId last_from_ = kInheritStyle, last_to_ = kInheritStyle;
};
}  // namespace

// Gives each cell of the range a format of its own, and so stores the empty ones too; for whole
// rows or columns format_rows() and format_columns() store far less.
void Sheet::format(const CellRange& range, const std::function<void(Style&)>& change) {
    Restyler restyle(*styles_, change);
    for (int r = range.row1; r <= range.row2; ++r)
        for (int c = range.col1; c <= range.col2; ++c) set_style_id(r, c, restyle(resolved_id(r, c)));
}

void Sheet::format_columns(int c1, int c2, const std::function<void(Style&)>& change) {
    Restyler restyle(*styles_, change);
    for (int c = c1; c <= c2; ++c) {
        Column& col = column_for_write(c);
        // Cells with no format of their own, in rows without one, pick up the new format from here
        // and need no visit below.
        col.style = restyle(col.style);
        for (std::size_t r = 0; r < rows_.size(); ++r) {
            auto& cells = rows_[r].cells;
            if (c <= int(cells.size()) && cells[c - 1].style != kInheritStyle)
                cells[c - 1].style = restyle(cells[c - 1].style);
            else if (rows_[r].style != kInheritStyle)  // the row's format would hide the column's
                at(int(r) + 1, c).style = restyle(rows_[r].style);
        }
    }
}

void Sheet::format_rows(int r1, int r2, const std::function<void(Style&)>& change) {
    Restyler restyle(*styles_, change);
    for (int r = r1; r <= r2; ++r) {
        Row& row = row_for_write(r);
        row.style = restyle(row.style);
        // Only cells with their own format need changing; the others take the row's.
        for (auto& cell : row.cells)
            if (cell.style != kInheritStyle) cell.style = restyle(cell.style);
    }
}

// ---- widths and heights ----

double Sheet::column_width(int c) const {
    const Column* col = column(c);
    return col && col->width ? *col->width : default_column_width_;
}
void Sheet::set_column_width(int c, double width) { column_for_write(c).width = std::clamp(width, 0.0, 255.0); }
bool Sheet::column_hidden(int c) const {
    const Column* col = column(c);
    return col && col->hidden;
}
void Sheet::set_column_hidden(int c, bool hidden) { column_for_write(c).hidden = hidden; }
std::optional<double> Sheet::row_height(int r) const {
    const Row* row = this->row(r);
    return row ? row->height : std::nullopt;
}
void Sheet::set_row_height(int r, double points) {
    Row& row = row_for_write(r);
    row.height = std::clamp(points, 0.0, 409.0);
    row.custom_height = true;
}
bool Sheet::row_hidden(int r) const {
    const Row* row = this->row(r);
    return row && row->hidden;
}
void Sheet::set_row_hidden(int r, bool hidden) { row_for_write(r).hidden = hidden; }

// ---- merges ----

void Sheet::merge(const CellRange& range) {
    // Dropping overlaps first keeps the merges disjoint. A single-cell range therefore only
    // removes the merge it touches and adds none.
    std::erase_if(merges_, [&](const CellRange& m) { return m.intersects(range); });
    if (range.rows() > 1 || range.cols() > 1) merges_.push_back(range);
}

void Sheet::unmerge(const CellRange& range) {
    std::erase_if(merges_, [&](const CellRange& m) { return m.intersects(range); });
}

// ---- extent ----

int Sheet::last_row_in(int c) const {
    // Looks at values, so cells that are merely formatted do not count. A result of 1 can mean an
    // empty column or one filled only in row 1.
    for (int r = int(rows_.size()); r >= 1; --r)
        if (!is_empty(value(r, c))) return r;
    return 1;
}

int Sheet::last_col_in(int r) const {
    const Row* row = this->row(r);
    if (row)
        for (int c = int(row->cells.size()); c >= 1; --c)
            if (!is_empty(row->cells[c - 1].value)) return c;
    return 1;
}

int Sheet::last_row() const {
    for (int r = int(rows_.size()); r >= 1; --r)
        for (const auto& cell : rows_[r - 1].cells)
            if (!is_empty(cell.value)) return r;
    return 0;
}

int Sheet::last_col() const {
    int last = 0;
    for (const auto& row : rows_)
        for (int c = int(row.cells.size()); c > last; --c)
            if (!is_empty(row.cells[c - 1].value)) {
                last = c;
                break;
            }
    return last;
}

}  // namespace sheet
