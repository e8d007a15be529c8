#pragma once
// One worksheet substream (BOF..EOF) into a sheet of the model.
#include <cstddef>
#include <string_view>
#include <vector>

#include "outside/sheet/column_filter.h"
#include "outside/sheet/sheet.h"
#include "outside/xls/biff_globals.h"

namespace xls {

// Cells and rows the model may allocate for one workbook, shared by its sheets: a hostile file
// of small records placed at row 65535, column 255 must not make us allocate gigabytes.
class SizeBudget {
public:
    explicit SizeBudget(std::size_t stream_size) : left_((std::size_t(1) << 20) + stream_size * 4) {}
    void spend(std::size_t slots);

private:
    std::size_t left_;
};

// xf_styles maps XF indexes to the model's style ids; cells outside `columns` are passed over.
void read_sheet(std::string_view stream, std::size_t offset, const Globals&,
                const std::vector<sheet::StyleId>& xf_styles, sheet::Sheet&, SizeBudget&,
                const sheet::ColumnFilter& columns);

}  // namespace xls
