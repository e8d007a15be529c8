#pragma once
// How a border line is stroked, the same for every painter: its width in points as Excel prints
// it (a thin line is one pixel at 96 dpi, shrinking with the page, never under a quarter point),
// its dashes, and the two strokes of a double line.
#include <vector>

#include "pages.h"

namespace print {

enum class Dash { Solid, Dot, Dash, DashDot, DashDotDot };

struct Stroke {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // points, from the paper's corner
    double width = 0;                       // points
    Dash dash = Dash::Solid;
};

// One stroke, or two for a double line.
std::vector<Stroke> strokes_of(const Line&);

}  // namespace print
