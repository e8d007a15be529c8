#pragma once
// One worksheet: cells with values and styles, column widths, row heights, merges, page setup,
// and the range operations the steps call. Rows and columns are 1-based, as in Excel.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "outside/memory/pool.h"
#include "page_setup.h"
#include "style_pool.h"
#include "value.h"

namespace sheet {

constexpr int kMaxRows = 1048576;  // .xlsx; .xls holds 65536
constexpr int kMaxCols = 16384;    // .xlsx; .xls holds 256
constexpr double kDefaultColumnWidth = 8.43;  // characters of the default font
constexpr double kDefaultRowHeight = 13.5;    // points (宋体 11)

struct Cell {
    Value value;
    StyleId style = kInheritStyle;  // kInheritStyle: the row's, else the column's, else Normal
};
static_assert(sizeof(Cell) == 20, "a large sheet holds millions of cells");

// A row's cells: cells[c-1]; may be shorter than the sheet is wide.
using RowCells = std::vector<Cell, memory::PoolAllocator<Cell>>;

struct Row {
    RowCells cells;
    std::optional<double> height;  // points; none = the default height
    bool custom_height = false;    // set by hand, not fitted to the content
    bool hidden = false;
    StyleId style = kInheritStyle;  // a whole-row format
};

struct Column {
    std::optional<double> width;  // Excel's character units; none = the sheet's default
    bool hidden = false;
    StyleId style = kInheritStyle;  // a whole-column format
};

using Block = std::vector<std::vector<Value>>;  // [row][column], 0-based inside the block

// Orders two key values for sort_rows: true when a goes before b.
using ValueLess = std::function<bool(const Value& a, const Value& b)>;

class Sheet {
public:
    Sheet(std::string name, std::shared_ptr<StylePool> styles);

    const std::string& name() const { return name_; }
    void set_name(std::string n) { name_ = std::move(n); }

    // Values.
    const Value& value(int r, int c) const;
    void set_value(int r, int c, Value v);  // stored exactly as given
    // Excel's assignment to Range.Value: a text that reads as a number, written into a cell whose
    // number format is not "@", is stored as that number; a "@" cell keeps the text.
    void assign(int r, int c, Value v);
    // assign() of each value into row r from column c on, in one pass over the row.
    void assign_row(int r, int c, std::span<const Value> values);
    // set_value() of each value so, in one pass over the row.
    void set_row(int r, int c, std::span<const Value> values);
    Block read_block(const CellRange&) const;
    void write_block(int r, int c, const Block&);  // with assign()'s rule, cell by cell
    void clear_contents(const CellRange&);          // values only; formats stay

    // Formats. style() resolves the cell's, the row's, then the column's format.
    const Style& style(int r, int c) const;
    StyleId style_id(int r, int c) const;
    void set_style(int r, int c, const Style&);
    void set_style_id(int r, int c, StyleId);
    // Changes the format of every cell of the range, starting from what each has now.
    void format(const CellRange&, const std::function<void(Style&)>& change);
    // Columns(c1:c2).<property> = ...: changes the columns' own format and every cell in them.
    void format_columns(int c1, int c2, const std::function<void(Style&)>& change);
    void format_rows(int r1, int r2, const std::function<void(Style&)>& change);

    // Column widths (characters) and row heights (points).
    double column_width(int c) const;
    void set_column_width(int c, double width);
    bool column_hidden(int c) const;
    void set_column_hidden(int c, bool hidden);
    double default_column_width() const { return default_column_width_; }
    void set_default_column_width(double w) { default_column_width_ = w; }
    std::optional<double> row_height(int r) const;  // none = automatic
    void set_row_height(int r, double points);
    bool row_hidden(int r) const;
    void set_row_hidden(int r, bool hidden);
    void autofit_columns(int c1, int c2);
    void autofit_rows(int r1, int r2);

    // Merged ranges. merge() drops merges that overlap the new one.
    const std::vector<CellRange>& merges() const { return merges_; }
    void merge(const CellRange&);
    void unmerge(const CellRange&);

    // Extent. last_row_in(c) is Cells(Rows.Count, c).End(xlUp).Row: the last non-empty cell of
    // the column, 1 for an empty column; last_col_in(r) likewise for End(xlToLeft).
    int last_row_in(int c) const;
    int last_col_in(int r) const;
    int last_row() const;  // last row holding any value (0 when none)
    int last_col() const;  // last column holding any value (0 when none)
    int row_count() const { return int(rows_.size()); }  // rows stored, with values or formats
    int col_count() const;  // columns stored, with values, formats or column settings

    // Whole rows and columns; cells, formats, heights, widths and merges move with them.
    void insert_rows(int at, int count);
    void delete_rows(int at, int count);
    void insert_columns(int at, int count);
    void delete_columns(int at, int count);

    // Sorts rows range.row1..row2 by the value in key_col; cells of columns col1..col2 move
    // together with their formats. Stable.
    void sort_rows(const CellRange& range, int key_col, const ValueLess& less);

    PageSetup& page_setup() { return page_setup_; }
    const PageSetup& page_setup() const { return page_setup_; }

    // Raw storage, for the codecs.
    const Row* row(int r) const;  // nullptr when not stored
    Row& row_for_write(int r);
    void reserve_rows(int n);  // room for rows 1..n at once, for a sheet about to be filled
    const Column* column(int c) const;
    Column& column_for_write(int c);
    StylePool& styles() { return *styles_; }
    const StylePool& styles() const { return *styles_; }
    const std::shared_ptr<StylePool>& style_pool() const { return styles_; }

private:
    void put_row(int r, int c, std::span<const Value> values, bool as_assigned);
    Cell* find(int r, int c);
    const Cell* find(int r, int c) const;
    Cell& at(int r, int c);
    StyleId resolved_id(int r, int c) const;

    std::string name_;
    std::shared_ptr<StylePool> styles_;
    std::vector<Row, memory::PoolAllocator<Row>> rows_;  // rows_[r-1]
    std::vector<Column> columns_;  // columns_[c-1]
    std::vector<CellRange> merges_;
    double default_column_width_ = kDefaultColumnWidth;
    PageSetup page_setup_;
};

// Range.Copy Destination: values and formats (and merges inside the range) of src_range onto dst
// at (row, col); the sheets may belong to different workbooks.
void copy_range(const Sheet& src, const CellRange& src_range, Sheet& dst, int row, int col);
// PasteSpecial xlPasteFormats: formats only (and merges inside the range).
void paste_formats(const Sheet& src, const CellRange& src_range, Sheet& dst, int row, int col);

// "A1", "B12", "AA3" and back; column letters alone ("B") for columns.
std::string column_letters(int c);
std::string cell_name(int r, int c);
std::optional<CellRange> parse_range(std::string_view a1);  // "A1:J20", "B2", "A:A"

}  // namespace sheet
