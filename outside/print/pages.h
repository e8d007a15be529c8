#pragma once
// A sheet laid out for paper: pages of drawable boxes in points, from the paper's top-left corner,
// already scaled. Whatever paints them (printer, PDF, preview) only draws what is here: the
// layout is decided once, without a font engine, the same on every platform.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "header_footer_text.h"
#include "outside/sheet/style.h"

namespace print {

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    bool operator==(const Rect&) const = default;
};

struct Fill {
    Rect rect;
    sheet::Rgb colour;
};

// One border segment between two cells (or on the table's edge), drawn once.
struct Line {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    sheet::LineStyle style = sheet::LineStyle::Thin;
    std::optional<sheet::Rgb> colour;  // none: automatic (black)
    double scale = 1;                  // line widths shrink with the page, as Excel prints them
};

// A cell's (or a merged area's) text. The painter wraps a text inside `cell` when `wrap` is set;
// otherwise a text too wide for its cell may run on over `overflow` (the empty cells beside it).
// A number is never wrapped: it shows as sheet::number_in_cell gives it for the cell's width.
struct CellText {
    Rect cell;
    Rect overflow;
    std::string text;  // as the cell shows it, under its number format
    sheet::Font font;  // size already scaled
    sheet::HAlign halign = sheet::HAlign::Left;  // General resolved: numbers right, texts left
    sheet::VAlign valign = sheet::VAlign::Bottom;
    bool wrap = false;
    std::optional<double> number;  // a number's value, with its format and date system
    std::string number_format;
    bool date1904 = false;
    int row = 0, col = 0;  // the sheet's cell, for tests and diagnostics
};

// A header or footer: its left, centre and right sections.
struct Band {
    std::array<std::vector<TextRun>, 3> sections;  // fonts already scaled
    bool empty() const { return sections[0].empty() && sections[1].empty() && sections[2].empty(); }
};

struct Page {
    int number = 1;               // 1-based
    std::vector<int> rows, cols;  // the sheet's rows and columns on this page, in print order
    std::vector<Fill> fills;
    std::vector<Line> lines;
    std::vector<CellText> texts;
    Band header, footer;
};

struct Document {
    double paper_width = 0, paper_height = 0;  // points, in the page's orientation
    // Where the header's top and the footer's bottom lie, and the sides they align to.
    double header_top = 0, footer_bottom = 0, band_left = 0, band_right = 0;
    double scale = 1;  // the sheet's points to paper points
    std::vector<Page> pages;
};

}  // namespace print
