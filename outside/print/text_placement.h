#pragma once
// Where the texts of a page go, the same for every painter, given the painter's own measure of a
// text: a cell's text inside its padding, the lines of a wrapped text, the header's and footer's
// lines. Everything here is in the painter's device units.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pages.h"

namespace print {

// Excel leaves two pixels between a cell's edge and its text: 1.5 points at 100 %.
inline double cell_padding(const Document& doc) { return 1.5 * doc.scale; }

// A text's place: the left end of its baseline.
struct Baseline {
    double x = 0, y = 0;
};

// The left end of a line `width` wide in `inner` (the cell less its padding on both sides).
double aligned_x(const Rect& inner, sheet::HAlign, double width);

// A one-line text `width` wide in `cell`, with the font's ascent and line height.
Baseline one_line_place(const Rect& cell, double padding, sheet::HAlign, sheet::VAlign, double width, double ascent,
                        double line_height);

// The top of a wrapped text `height` tall in `cell`.
double wrapped_top(const Rect& cell, sheet::VAlign, double height);

// The lines of a wrapped text in a line `width` wide: a new line at each line feed; words whole
// while they fit, a word longer than a line broken inside; a Chinese character is a word of its
// own. Spaces at the end of a line do not count towards its width.
std::vector<std::string> break_lines(std::string_view text, double width,
                                     const std::function<double(std::string_view)>& width_of);

// What a painter knows of a run of text in its font.
struct RunMetrics {
    double width = 0, ascent = 0, height = 0;
};
using MeasureRun = std::function<RunMetrics(std::string_view text, const sheet::Font&)>;

// A run of a header or footer, placed.
struct PlacedRun {
    std::string text;
    sheet::Font font;
    Baseline at;
};

// The runs of a header (from `edge` down) or a footer (up to `edge`), each section's lines split at
// '\n': the left section from `left`, the centre one centred, the right one ending at `right`.
std::vector<PlacedRun> place_band(const Band&, bool header, double left, double right, double edge, const MeasureRun&);

}  // namespace print
