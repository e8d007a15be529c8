#pragma once
// The window's layout is given in twips (1/1440 inch): 15 twips make a pixel at 96 dpi, and the
// screen's own dpi scales it.
#include <QRect>
#include <cmath>

#include "app/form_layout.h"

namespace window {

struct Twips {
    double dpi = 96.0;
    int px(int twips) const { return static_cast<int>(std::lround(twips * dpi / 1440.0)); }
    QRect rect(const app::TwipsRect& r) const { return QRect(px(r.left), px(r.top), px(r.width), px(r.height)); }
};

}  // namespace window
