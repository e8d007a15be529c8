#pragma once
// How a sheet prints: orientation, paper, margins, header and footer, titles, area, fit to pages.
#include <optional>
#include <string>

namespace sheet {

enum class Orientation : std::uint8_t { Portrait = 1, Landscape = 2 };

struct RowSpan {
    int first = 0, last = 0;  // 1-based rows, inclusive
    bool operator==(const RowSpan&) const = default;
};

struct CellRange {
    int row1 = 1, col1 = 1, row2 = 1, col2 = 1;  // 1-based, inclusive
    bool operator==(const CellRange&) const = default;
    int rows() const { return row2 - row1 + 1; }
    int cols() const { return col2 - col1 + 1; }
    bool contains(int r, int c) const { return r >= row1 && r <= row2 && c >= col1 && c <= col2; }
    bool intersects(const CellRange& o) const {
        return row1 <= o.row2 && o.row1 <= row2 && col1 <= o.col2 && o.col1 <= col2;
    }
};

struct PageSetup {
    Orientation orientation = Orientation::Portrait;
    int paper_size = 9;  // xlPaperA4
    // Margins in inches, as BIFF and OOXML keep them (Excel's defaults).
    double left = 0.7, right = 0.7, top = 0.75, bottom = 0.75, header = 0.3, footer = 0.3;
    // Header and footer sections in Excel's code language (&P, &N, &D ...).
    std::string header_left, header_center, header_right;
    std::string footer_left, footer_center, footer_right;
    std::optional<RowSpan> print_title_rows;  // rows repeated at the top of each page
    std::optional<CellRange> print_area;
    // Fit to pages; 0 means "as many as needed" (Excel's False). Only in force when fit_to_page.
    bool fit_to_page = false;
    int fit_wide = 1, fit_tall = 1;
    int zoom = 100;  // percent, when not fit_to_page
    bool center_horizontally = false;
    bool center_vertically = false;
    bool operator==(const PageSetup&) const = default;
};

}  // namespace sheet
