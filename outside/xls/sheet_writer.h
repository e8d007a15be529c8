#pragma once
// One worksheet substream [MS-XLS 2.1.7.20.5], written in two passes: plan() registers the
// sheet's strings and formats (the globals that come first need them), write() lays out the
// records with INDEX, ROW blocks and DBCELL.
#include <cstdint>
#include <vector>

#include "outside/sheet/sheet.h"
#include "outside/xls/byte_cursor.h"
#include "outside/xls/sst_writer.h"
#include "outside/xls/style_table.h"

namespace xls {

// The grid a BIFF8 sheet holds.
constexpr int kMaxBiffRows = 65536, kMaxBiffCols = 256;

// A cell as it goes to the file: a value (or a blank) with its resolved style.
struct CellOut {
    int col;  // 1-based
    const sheet::Value* value;  // nullptr for a blank that only carries a format
    sheet::StyleId style;
};

class SheetWriter {
public:
    SheetWriter(const sheet::Sheet&, bool selected);
    void plan(StyleTable&, SharedStringsWriter&);
    void write(ByteWriter&, StyleTable&) const;  // appends BOF..EOF
    std::size_t cell_count() const { return cells_; }

private:
    struct RowOut {
        int r;
        int first_col, last_col;  // of its cells, 0 when none
    };
    struct RowPlan {
        std::vector<RowOut> rows;  // the rows that get a ROW record
        int row1 = 0, row2 = 0, col1 = 257, col2 = 0;  // the used range, for DIMENSIONS (col1: past BIFF8's last)
    };

    void row_cells(int r, std::vector<CellOut>&) const;
    RowPlan plan_rows() const;
    std::size_t write_index(ByteWriter&, const RowPlan&, std::size_t blocks) const;
    void write_sheet_settings(ByteWriter&) const;
    void write_page_setup(ByteWriter&) const;
    void write_columns(ByteWriter&, StyleTable&) const;
    void write_dimensions(ByteWriter&, const RowPlan&) const;
    void write_row(ByteWriter&, StyleTable&, const RowOut&) const;
    void write_row_blocks(ByteWriter&, StyleTable&, const RowPlan&, std::size_t index_at) const;
    void write_cells(ByteWriter&, StyleTable&, const std::vector<CellOut>&, int r, std::size_t& next_string) const;
    void write_window(ByteWriter&) const;
    void write_merges(ByteWriter&) const;

    const sheet::Sheet& sheet_;
    bool selected_;
    int rows_ = 0;
    std::vector<std::vector<std::pair<int, sheet::StyleId>>> covers_;  // [row-1]: cells under merges
    std::vector<std::uint32_t> strings_;  // SST index of each text cell, in writing order
    std::size_t cells_ = 0;
};

}  // namespace xls
