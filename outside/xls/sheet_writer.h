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
    void row_cells(int r, std::vector<CellOut>&) const;
    void write_cells(ByteWriter&, StyleTable&, const std::vector<CellOut>&, int r, std::size_t& next_string) const;
    void write_settings(ByteWriter&, StyleTable&) const;
    void write_page_setup(ByteWriter&) const;

    const sheet::Sheet& sheet_;
    bool selected_;
    int rows_ = 0;
    std::vector<std::vector<std::pair<int, sheet::StyleId>>> covers_;  // [row-1]: cells under merges
    std::vector<std::uint32_t> strings_;  // SST index of each text cell, in writing order
    std::size_t cells_ = 0;
};

}  // namespace xls
