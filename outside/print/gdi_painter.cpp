/*
 * Draws one laid-out page on a device context, turning points into device units through a Mapper.
 * paint_page sets up the DC, then paints fills, cell texts, border lines and the two bands in that
 * order, so later parts lie over earlier ones. All texts share one GdiFonts, which measures them
 * for line breaking and placing as well as drawing them, so both use the same widths. The DC's
 * state is saved first and restored before the fonts go.
 */
#include "gdi_painter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "gdi_fonts.h"
#include "outside/sheet/number_in_cell.h"
#include "strokes.h"
#include "text_placement.h"

namespace print {

namespace {

int px(double v) { return int(std::lround(v)); }

COLORREF colour_of(const std::optional<sheet::Rgb>& c) { return c ? RGB(c->r, c->g, c->b) : RGB(0, 0, 0); }

// Device units per point, and where the paper's corner lies on the device.
struct Mapper {
    double f;
    POINT origin;
    double x(double v) const { return origin.x + v * f; }
    double y(double v) const { return origin.y + v * f; }
    // The origin moves a box but does not change its size: with f 10 and origin.x -50, a box at 72
    // points and 20 wide starts at 670 and is 200 wide.
    Rect rect(const Rect& r) const { return {x(r.x), y(r.y), r.w * f, r.h * f}; }
};

// Rounds the edges rather than the width and height, so two boxes meeting at 20.8 both put that
// edge at 21 and leave no gap or overlap.
RECT gdi_rect(const Rect& r) { return {px(r.x), px(r.y), px(r.right()), px(r.bottom())}; }

void paint_fill(HDC dc, const Mapper& m, const Fill& fill) {
    const HBRUSH brush = CreateSolidBrush(RGB(fill.colour.r, fill.colour.g, fill.colour.b));
    const RECT r = gdi_rect(m.rect(fill.rect));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void paint_line(HDC dc, const Mapper& m, const Line& l) {
    for (const Stroke& s : strokes_of(l)) {
        // At least one unit wide, or a thin stroke on a coarse device would round to 0 and its
        // dash lengths, multiplied by the width below, with it.
        const DWORD width = DWORD(std::max(1, px(s.width * m.f)));
        // The dashes in pen widths, as Qt draws them.
        std::vector<DWORD> pattern;
        switch (s.dash) {
            case Dash::Dot: pattern = {1, 2}; break;
            case Dash::Dash: pattern = {4, 2}; break;
            case Dash::DashDot: pattern = {4, 2, 1, 2}; break;
            case Dash::DashDotDot: pattern = {4, 2, 1, 2, 1, 2}; break;
            case Dash::Solid: break;
        }
        // A geometric pen takes its dash lengths in the drawing's units, not in pen widths: {4, 2}
        // with a width of 5 becomes {20, 10}.
        for (DWORD& d : pattern) d *= width;
        const LOGBRUSH brush{BS_SOLID, colour_of(l.colour), 0};
        // Flat caps keep the gaps at their given length; round or square ones would reach half a
        // pen width into them from both sides.
        const DWORD style = PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_MITER | (pattern.empty() ? PS_SOLID : PS_USERSTYLE);
        const HPEN pen = ExtCreatePen(style, width, &brush, DWORD(pattern.size()), pattern.empty() ? nullptr : pattern.data());
        const HGDIOBJ old = SelectObject(dc, pen);
        MoveToEx(dc, px(m.x(s.x1)), px(m.y(s.y1)), nullptr);
        LineTo(dc, px(m.x(s.x2)), px(m.y(s.y2)));
        // The pen has to leave the DC before it can be deleted.
        SelectObject(dc, old);
        DeleteObject(pen);
    }
}

void paint_text(HDC dc, const Mapper& m, GdiFonts& fonts, const CellText& t, double padding) {
    const Rect cell = m.rect(t.cell);
    const double pad = padding * m.f;
    const Rect inner{cell.x + pad, cell.y, cell.w - 2 * pad, cell.h};
    // A cell whose padding takes up its whole width shows nothing, not even #### for a number.
    if (inner.w <= 0) return;
    SetTextColor(dc, colour_of(t.font.colour));
    // Handed to break_lines and number_in_cell, so they decide by the very widths the text is
    // drawn with.
    const auto width_of = [&](std::string_view s) { return fonts.width(t.font, s); };
    if (t.wrap) {
        std::vector<GdiFonts::Shaped> lines;
        for (const std::string& line : break_lines(t.text, inner.w, width_of)) lines.push_back(fonts.shape(t.font, line));
        // One line's height stands for all: it comes from the font's first family, whatever
        // families the characters fall back to. front() needs break_lines to give at least one
        // line.
        double y = wrapped_top(inner, t.valign, double(lines.size()) * lines.front().height);
        for (const GdiFonts::Shaped& line : lines) {
            // `y` is the line's top, and the ascent takes it down to the baseline. The clip is the
            // whole cell, padding included.
            fonts.draw(line, aligned_x(inner, t.halign, line.width), y + line.ascent, gdi_rect(cell));
            y += line.height;
        }
        return;
    }
    // An unwrapped text stays on one line: "a\r\nb" is drawn as "a b".
    std::string text;
    for (char c : t.text)
        if (c != '\r') text += c == '\n' ? ' ' : c;
    GdiFonts::Shaped shaped = fonts.shape(t.font, text);
    Rect clip = m.rect(t.overflow);
    if (t.number && shaped.width > inner.w) {
        // A number is never cut: fewer digits, or #### across the cell.
        shaped = fonts.shape(t.font, sheet::number_in_cell(*t.number, t.number_format, inner.w, width_of, t.date1904));
        // The shortened number keeps to its own cell, while other unwrapped text may run on over
        // t.overflow.
        clip = cell;
    }
    const Baseline at = one_line_place(cell, pad, t.halign, t.valign, shaped.width, shaped.ascent, shaped.height);
    fonts.draw(shaped, at.x, at.y, gdi_rect(clip));
}

void paint_band(HDC dc, const Mapper& m, GdiFonts& fonts, const Document& doc, const Band& band, bool header) {
    // GdiFonts scales point sizes itself, so these metrics come back in device units, the same as
    // the bounds passed to place_band.
    const auto measure = [&](std::string_view text, const sheet::Font& f) {
        const GdiFonts::Shaped shaped = fonts.shape(f, text);
        return RunMetrics{shaped.width, shaped.ascent, shaped.height};
    };
    // The bands are clipped to the whole paper rather than to the margins.
    const RECT page = gdi_rect({double(m.origin.x), double(m.origin.y), doc.paper_width * m.f, doc.paper_height * m.f});
    for (const PlacedRun& run : place_band(band, header, m.x(doc.band_left), m.x(doc.band_right),
                                           m.y(header ? doc.header_top : doc.footer_bottom), measure)) {
        SetTextColor(dc, colour_of(run.font.colour));
        fonts.draw(fonts.shape(run.font, run.text), run.at.x, run.at.y, page);
    }
}

}  // namespace

void paint_page(HDC dc, const Document& doc, const Page& page, double dots_per_point, POINT origin) {
    const Mapper m{dots_per_point, origin};
    const int saved = SaveDC(dc);
    {
        GdiFonts fonts(dc, dots_per_point);
        // Otherwise each text would paint a box in the background colour over the fills beneath
        // it.
        SetBkMode(dc, TRANSPARENT);
        SetTextAlign(dc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
        for (const Fill& f : page.fills) paint_fill(dc, m, f);
        const double padding = cell_padding(doc);
        for (const CellText& t : page.texts) paint_text(dc, m, fonts, t, padding);
        for (const Line& l : page.lines) paint_line(dc, m, l);
        paint_band(dc, m, fonts, doc, page.header, true);
        paint_band(dc, m, fonts, doc, page.footer, false);
        RestoreDC(dc, saved);  // the fonts are deselected before they are deleted
    }
}

}  // namespace print
