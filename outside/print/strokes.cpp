/*
 * Turns one line of a page into the strokes to draw for it. The line's style is looked up twice,
 * once for a width and once for a dash pattern, and the width then shrinks or grows with the
 * line's scale. A double line comes back as two parallel strokes on either side of its path.
 */
#include "strokes.h"

#include <algorithm>

namespace print {

namespace {

// Widths in points at 100 %.
double line_width(sheet::LineStyle s) {
    using L = sheet::LineStyle;
    switch (s) {
        case L::Hair: return 0.25;
        case L::Medium:
        case L::MediumDashed:
        case L::MediumDashDot:
        case L::MediumDashDotDot:
        case L::SlantDashDot: return 1.5;
        case L::Thick: return 2.25;
        default: return 0.75;
    }
}

Dash dash_of(sheet::LineStyle s) {
    using L = sheet::LineStyle;
    switch (s) {
        case L::Dotted: return Dash::Dot;
        case L::Dashed:
        case L::MediumDashed: return Dash::Dash;
        case L::DashDot:
        case L::MediumDashDot:
        case L::SlantDashDot: return Dash::DashDot;
        case L::DashDotDot:
        case L::MediumDashDotDot: return Dash::DashDotDot;
        default: return Dash::Solid;
    }
}

}  // namespace

std::vector<Stroke> strokes_of(const Line& l) {
    // Thin lines must still show on paper at a small scale.
    const double width = std::max(0.25, line_width(l.style) * l.scale);
    const Dash dash = dash_of(l.style);
    if (l.style != sheet::LineStyle::Double) return {{l.x1, l.y1, l.x2, l.y2, width, dash}};
    // Each stroke's distance from the middle: at scale 1 the two lie 1.5 points apart, which
    // leaves 0.75 clear between strokes 0.75 wide.
    const double gap = std::max(0.5, 0.75 * l.scale);
    const bool horizontal = l.y1 == l.y2;
    std::vector<Stroke> out;
    for (double d : {-gap, gap}) {
        const double dx = horizontal ? 0 : d, dy = horizontal ? d : 0;
        out.push_back({l.x1 + dx, l.y1 + dy, l.x2 + dx, l.y2 + dy, width, dash});
    }
    return out;
}

}  // namespace print
