#pragma once
// Painting laid-out pages with Qt Gui: the one drawing code behind the printer, the PDF and the
// preview. Fonts are asked for by name with fallbacks, so that a page looks the same wherever it
// is painted: 宋体 is SimSun where it is installed (Windows), else the CJK font chosen once by
// cjk_font_family(); Arial, Times New Roman and Courier New fall back to their metric twins.
// Needs a QGuiApplication.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPointF>

#include "pages.h"

namespace print {

// Paints `page` with the paper's top-left corner at `origin` (device units) and `dots_per_point`
// device units to a point.
void paint_page(QPainter&, const Document&, const Page&, double dots_per_point, QPointF origin = {});

// The page on white at `dpi` dots per inch.
QImage page_image(const Document&, const Page&, double dpi);

QFont qt_font(const sheet::Font&);

// The installed family for Chinese text when the asked font is missing, chosen once: SimSun, then
// Noto Serif CJK SC, Noto Sans CJK SC, WenQuanYi Micro Hei, WenQuanYi Zen Hei. Empty when none is.
QString cjk_font_family();

}  // namespace print
