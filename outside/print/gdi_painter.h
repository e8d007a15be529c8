#pragma once
// Painting laid-out pages with GDI, on Windows: the printer's pages and the preview. It paints what
// the Qt painter paints (painter.h), with the same choice of fonts (font_choice.h), strokes and
// placing of texts (strokes.h, text_placement.h); only the drawing calls differ.
#include <windows.h>

#include "pages.h"

namespace print {

// Paints `page` on `dc` with the paper's top-left corner at `origin` (device units) and
// `dots_per_point` device units to a point. The DC's state and selected objects are as before.
void paint_page(HDC dc, const Document&, const Page&, double dots_per_point, POINT origin = {});

}  // namespace print
