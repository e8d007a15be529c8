#include "painter.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "outside/sheet/number_in_cell.h"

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

// Families that print with the same widths as the ones Windows has.
QStringList metric_twins(const QString& name) {
    const QString n = name.toLower();
    if (n == "arial" || n == "helvetica") return {"Liberation Sans", "Arimo", "Nimbus Sans"};
    if (n == "times new roman" || n == "times") return {"Liberation Serif", "Tinos", "Nimbus Roman"};
    if (n == "courier new" || n == "courier") return {"Liberation Mono", "Cousine", "Nimbus Mono PS"};
    if (n == "宋体" || n == "新宋体" || n == "simsun" || n == "nsimsun") return {"SimSun", "NSimSun"};
    return {};
}

// Device units per point, and where the paper's corner lies on the device.
struct Mapper {
    double f;
    QPointF origin;
    QPointF at(double x, double y) const { return {origin.x() + x * f, origin.y() + y * f}; }
    QRectF rect(const Rect& r) const { return {at(r.x, r.y), QSizeF(r.w * f, r.h * f)}; }
};

QColor qt_colour(const std::optional<sheet::Rgb>& c) { return c ? QColor(c->r, c->g, c->b) : QColor(Qt::black); }

// Line widths in points at 100 %, as Excel prints them: a thin line is one pixel at 96 dpi.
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

Qt::PenStyle pen_style(sheet::LineStyle s) {
    using L = sheet::LineStyle;
    switch (s) {
        case L::Dotted:
        case L::Hair: return s == L::Dotted ? Qt::DotLine : Qt::SolidLine;
        case L::Dashed:
        case L::MediumDashed: return Qt::DashLine;
        case L::DashDot:
        case L::MediumDashDot:
        case L::SlantDashDot: return Qt::DashDotLine;
        case L::DashDotDot:
        case L::MediumDashDotDot: return Qt::DashDotDotLine;
        default: return Qt::SolidLine;
    }
}

void paint_line(QPainter& p, const Mapper& m, const Line& l) {
    // Thin lines must still show on paper at a small scale: no thinner than a quarter point.
    const double width = std::max(0.25, line_width(l.style) * l.scale);
    QPen pen(qt_colour(l.colour), width * m.f, pen_style(l.style), Qt::FlatCap);
    p.setPen(pen);
    if (l.style == sheet::LineStyle::Double) {
        const double gap = std::max(0.5, 0.75 * l.scale);
        const bool horizontal = l.y1 == l.y2;
        for (double d : {-gap, gap}) {
            const double dx = horizontal ? 0 : d, dy = horizontal ? d : 0;
            p.drawLine(m.at(l.x1 + dx, l.y1 + dy), m.at(l.x2 + dx, l.y2 + dy));
        }
        return;
    }
    p.drawLine(m.at(l.x1, l.y1), m.at(l.x2, l.y2));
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
    if (inner.width() <= 0) return;
    QFontMetricsF metrics(font, p.device());
    QString text = qs(t.text);
    p.save();
    if (t.wrap) {
        p.setClipRect(cell);
        text.replace("\r\n", QChar(QChar::LineSeparator)).replace('\n', QChar(QChar::LineSeparator));
        QTextLayout layout(text, font, p.device());
        const double height = lay_out(layout, inner.width(), horizontal(t.halign));
        double y = inner.top();
        if (t.valign == sheet::VAlign::Center) y += (inner.height() - height) / 2;
        else if (t.valign == sheet::VAlign::Bottom) y += inner.height() - height;
        layout.draw(&p, QPointF(inner.left(), y));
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
        width = metrics.horizontalAdvance(text);
        clip = cell;
    }
    double x = inner.left();
    if (t.halign == sheet::HAlign::Right) x = inner.right() - width;
    else if (t.halign == sheet::HAlign::Center) x = inner.center().x() - width / 2;
    const double line = metrics.height();
    double y = cell.bottom() - line - pad / 2;
    if (t.valign == sheet::VAlign::Top) y = cell.top() + pad / 2;
    else if (t.valign == sheet::VAlign::Center) y = cell.center().y() - line / 2;
    p.setClipRect(clip);
    p.drawText(QPointF(x, y + metrics.ascent()), text);
    p.restore();
}

// A header or footer section, one line per '\n', each line a row of runs in their fonts.
struct BandLine {
    std::vector<std::pair<QString, sheet::Font>> pieces;
    double width = 0, ascent = 0, height = 0;
};

std::vector<BandLine> band_lines(const std::vector<TextRun>& runs, QPaintDevice* device) {
    std::vector<BandLine> lines(1);
    for (const TextRun& run : runs) {
        const QStringList parts = qs(run.text).split('\n');
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0) lines.emplace_back();
            sheet::Font f = run.font;
            QFontMetricsF metrics(qt_font(f), device);
            BandLine& l = lines.back();
            l.pieces.emplace_back(parts[i], f);
            l.width += metrics.horizontalAdvance(parts[i]);
            l.ascent = std::max(l.ascent, metrics.ascent());
            l.height = std::max(l.height, metrics.height());
        }
    }
    return lines;
}

void paint_band(QPainter& p, const Mapper& m, const Document& doc, const Band& band, bool header) {
    for (int s = 0; s < 3; ++s) {
        const auto& runs = band.sections[std::size_t(s)];
        if (runs.empty()) continue;
        std::vector<BandLine> lines = band_lines(runs, p.device());
        double total = 0;
        for (const BandLine& l : lines) total += l.height;
        double y = header ? m.at(0, doc.header_top).y() : m.at(0, doc.footer_bottom).y() - total;
        const double left = m.at(doc.band_left, 0).x(), right = m.at(doc.band_right, 0).x();
        for (const BandLine& l : lines) {
            double x = s == 0 ? left : s == 2 ? right - l.width : (left + right - l.width) / 2;
            for (const auto& [text, font] : l.pieces) {
                QFont qf = qt_font(font);
                p.setFont(qf);
                p.setPen(qt_colour(font.colour));
                p.drawText(QPointF(x, y + l.ascent), text);
                x += QFontMetricsF(qf, p.device()).horizontalAdvance(text);
            }
            y += l.height;
        }
    }
}

}  // namespace

QString cjk_font_family() {
    static const QString chosen = [] {
        for (const char* family : {"SimSun", "Noto Serif CJK SC", "Noto Sans CJK SC", "WenQuanYi Micro Hei", "WenQuanYi Zen Hei"})
            if (installed(QString::fromUtf8(family))) return QString::fromUtf8(family);
        return QString();
    }();
    return chosen;
}

QFont qt_font(const sheet::Font& f) {
    // A table has a handful of fonts and thousands of cells: each font is made once.
    static QHash<QString, QFont> made;
    const QString key = qs(f.name) + QChar(0) + QString::number(f.size, 'g', 6) + QChar(f.bold ? 'b' : '-') +
                        QChar(f.italic ? 'i' : '-') + QChar(f.underline != sheet::Underline::None ? 'u' : '-');
    if (auto it = made.constFind(key); it != made.constEnd()) return *it;
    const QString name = qs(f.name);
    QStringList families;
    if (installed(name)) families << name;
    for (const QString& twin : metric_twins(name))
        if (installed(twin)) families << twin;
    // Chinese characters come from the CJK family whatever the Latin font.
    if (!cjk_font_family().isEmpty() && !families.contains(cjk_font_family())) families << cjk_font_family();
    if (families.isEmpty()) families << name;
    QFont font;
    font.setFamilies(families);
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
    // Excel leaves two pixels between a cell's edge and its text.
    const double padding = 1.5 * doc.scale;
    for (const CellText& t : page.texts) paint_text(p, m, t, padding);
    for (const Line& l : page.lines) paint_line(p, m, l);
    paint_band(p, m, doc, page.header, true);
    paint_band(p, m, doc, page.footer, false);
    p.restore();
}

QImage page_image(const Document& doc, const Page& page, double dpi) {
    const double f = dpi / 72;
    QImage image(int(std::ceil(doc.paper_width * f)), int(std::ceil(doc.paper_height * f)), QImage::Format_RGB32);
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
