/*
 * Draws the laid-out pages of a Document with a QPainter, turning points on the paper into device
 * units. paint_page is the centre: one Mapper places everything, then fills, cell texts, border
 * lines and the header and footer are painted in that order, later layers over earlier ones.
 * page_image does the same onto a bitmap. Fonts are sized in points, so the device's own
 * resolution must agree with the dots per point passed in, or text and boxes no longer match. Font
 * lookups are kept in unlocked statics, so calls must not overlap across threads.
 */
#include "painter.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "font_choice.h"
#include "outside/sheet/number_in_cell.h"
#include "strokes.h"
#include "text_placement.h"

namespace print {

namespace {

QString qs(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// Asked once per family: the font database's answer does not change while the program runs.
bool installed(const QString& family) {
    static QHash<QString, bool> known;
    auto it = known.find(family);
    if (it == known.end()) it = known.insert(family, QFontDatabase::hasFamily(family));
    return *it;
}
bool installed_family(const std::string& family) { return installed(qs(family)); }

// Device units per point, and where the paper's corner lies on the device.
struct Mapper {
    // With f = 2 (144 dpi) and origin (10, 10), the point (36, 72) lands on (82, 154).
    double f;
    QPointF origin;
    QPointF at(double x, double y) const { return {origin.x() + x * f, origin.y() + y * f}; }
    QRectF rect(const Rect& r) const { return {at(r.x, r.y), QSizeF(r.w * f, r.h * f)}; }
};

Rect device_rect(const QRectF& r) { return {r.x(), r.y(), r.width(), r.height()}; }

QColor qt_colour(const std::optional<sheet::Rgb>& c) { return c ? QColor(c->r, c->g, c->b) : QColor(Qt::black); }

Qt::PenStyle pen_style(Dash d) {
    switch (d) {
        case Dash::Dot: return Qt::DotLine;
        case Dash::Dash: return Qt::DashLine;
        case Dash::DashDot: return Qt::DashDotLine;
        case Dash::DashDotDot: return Qt::DashDotDotLine;
        default: return Qt::SolidLine;
    }
}

void paint_line(QPainter& p, const Mapper& m, const Line& l) {
    for (const Stroke& s : strokes_of(l)) {
        // Flat caps end a stroke exactly at its end points; Qt's default square cap would lengthen
        // it by half its width at both ends.
        p.setPen(QPen(qt_colour(l.colour), s.width * m.f, pen_style(s.dash), Qt::FlatCap));
        p.drawLine(m.at(s.x1, s.y1), m.at(s.x2, s.y2));
    }
}

Qt::Alignment horizontal(sheet::HAlign a) {
    switch (a) {
        case sheet::HAlign::Center: return Qt::AlignHCenter;
        case sheet::HAlign::Right: return Qt::AlignRight;
        default: return Qt::AlignLeft;
    }
}

// Lays the text out in lines no wider than `width` (device units): at word boundaries, and inside
// a word that is longer than a line. Returns the height used.
double lay_out(QTextLayout& layout, double width, Qt::Alignment align) {
    QTextOption option(align);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width comes first: it decides how much text the line takes, and so its height and
        // where the next line starts.
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

void paint_text(QPainter& p, const Mapper& m, const CellText& t, double padding) {
    QFont font = qt_font(t.font);
    p.setFont(font);
    p.setPen(qt_colour(t.font.colour));
    const QRectF cell = m.rect(t.cell);
    const double pad = padding * m.f;
    const QRectF inner = cell.adjusted(pad, 0, -pad, 0);
    // A cell no wider than its two paddings shows no text, even if its overflow area is wider.
    // Returning before save() keeps the painter's state stack balanced.
    if (inner.width() <= 0) return;
    // Measured for the painter's device, so that widths are in the same units as the mapped cell.
    QFontMetricsF metrics(font, p.device());
    QString text = qs(t.text);
    p.save();
    if (t.wrap) {
        p.setClipRect(cell);
        // QTextLayout breaks at a line separator, not at a newline. The pair goes first, or its
        // carriage return would stay in the text.
        text.replace("\r\n", QChar(QChar::LineSeparator)).replace('\n', QChar(QChar::LineSeparator));
        QTextLayout layout(text, font, p.device());
        const double height = lay_out(layout, inner.width(), horizontal(t.halign));
        layout.draw(&p, QPointF(inner.left(), wrapped_top(device_rect(inner), t.valign, height)));
        p.restore();
        return;
    }
    text.replace('\n', ' ').remove('\r');
    double width = metrics.horizontalAdvance(text);
    QRectF clip = m.rect(t.overflow);
    if (t.number && width > inner.width()) {
        // A number is never cut: fewer digits, or #### across the cell.
        const std::string shown = sheet::number_in_cell(
            *t.number, t.number_format, inner.width(),
            [&](std::string_view s) { return metrics.horizontalAdvance(QString::fromUtf8(s.data(), qsizetype(s.size()))); },
            t.date1904);
        text = qs(shown);
        // The shortened number has another width, and the placement below aligns by it.
        width = metrics.horizontalAdvance(text);
        clip = cell;
    }
    const Baseline at = one_line_place(device_rect(cell), pad, t.halign, t.valign, width, metrics.ascent(), metrics.height());
    p.setClipRect(clip);
    p.drawText(QPointF(at.x, at.y), text);
    p.restore();
}

void paint_band(QPainter& p, const Mapper& m, const Document& doc, const Band& band, bool header) {
    const double edge = m.at(0, header ? doc.header_top : doc.footer_bottom).y();
    // Measures with the font that paints the run, in device units like the edges passed below.
    const auto measure = [&](std::string_view text, const sheet::Font& f) {
        QFontMetricsF metrics(qt_font(f), p.device());
        return RunMetrics{metrics.horizontalAdvance(qs(std::string(text))), metrics.ascent(), metrics.height()};
    };
    for (const PlacedRun& run : place_band(band, header, m.at(doc.band_left, 0).x(), m.at(doc.band_right, 0).x(), edge, measure)) {
        p.setFont(qt_font(run.font));
        p.setPen(qt_colour(run.font.colour));
        p.drawText(QPointF(run.at.x, run.at.y), qs(run.text));
    }
}

}  // namespace

QString cjk_font_family() {
    // Chosen on the first call and kept, so that call must come after the QGuiApplication exists,
    // which QFontDatabase needs.
    static const QString chosen = qs(first_installed_cjk_family(installed_family));
    return chosen;
}

QFont qt_font(const sheet::Font& f) {
    // A table has a handful of fonts and thousands of cells: each font is made once.
    static QHash<QString, QFont> made;
    // The key must hold every property set on the font below, or two different fonts would share
    // one entry. Colour is left out because the pen carries it. The zero character keeps a name
    // ending in a digit apart from the size.
    const QString key = qs(f.name) + QChar(0) + QString::number(f.size, 'g', 6) + QChar(f.bold ? 'b' : '-') +
                        QChar(f.italic ? 'i' : '-') + QChar(f.underline != sheet::Underline::None ? 'u' : '-');
    if (auto it = made.constFind(key); it != made.constEnd()) return *it;
    QStringList families;
    for (const std::string& family : font_families(f.name, installed_family, cjk_font_family().toStdString()))
        families << qs(family);
    QFont font;
    font.setFamilies(families);
    // Qt wants a size above zero; 4 points at a scale of 10 % would be 0.4 and becomes 0.5.
    font.setPointSizeF(std::max(0.5, f.size));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline != sheet::Underline::None);
    // Layout must follow the font's outlines, not the screen's pixel grid: the same lines on paper,
    // in the PDF and in the preview.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    made.insert(key, font);
    return font;
}

void paint_page(QPainter& p, const Document& doc, const Page& page, double dots_per_point, QPointF origin) {
    const Mapper m{dots_per_point, origin};
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const Fill& f : page.fills) p.fillRect(m.rect(f.rect), QColor(f.colour.r, f.colour.g, f.colour.b));
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const double padding = cell_padding(doc);
    for (const CellText& t : page.texts) paint_text(p, m, t, padding);
    for (const Line& l : page.lines) paint_line(p, m, l);
    paint_band(p, m, doc, page.header, true);
    paint_band(p, m, doc, page.footer, false);
    p.restore();
}

QImage page_image(const Document& doc, const Page& page, double dpi) {
    const double f = dpi / 72;
    // Rounded up so that a partial last pixel is kept: A4 at 96 dpi is 793.7 by 1122.5, giving 794
    // by 1123.
    QImage image(int(std::ceil(doc.paper_width * f)), int(std::ceil(doc.paper_height * f)), QImage::Format_RGB32);
    // Qt turns point sizes into pixels by the image's resolution, so it is set before the painter
    // opens; 96 dpi gives 3780.
    const int dots_per_metre = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dots_per_metre);
    image.setDotsPerMeterY(dots_per_metre);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    paint_page(p, doc, page, f, {});
    p.end();
    return image;
}

}  // namespace print
