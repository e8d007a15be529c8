#include "paginate.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <unordered_map>

#include "outside/sheet/display_text.h"
#include "outside/sheet/number_in_cell.h"
#include "outside/sheet/units.h"

namespace print {

namespace {

using sheet::Border;
using sheet::CellRange;
using sheet::LineStyle;
using sheet::Sheet;
using sheet::Style;

constexpr double kPointsPerInch = 72;
constexpr double kMmToPoints = 72 / 25.4;
constexpr int kMinZoom = 10, kMaxZoom = 400;

// Which of two borders on one edge prints, by how heavy Excel draws it.
int weight(LineStyle s) {
    switch (s) {
        case LineStyle::None: return 0;
        case LineStyle::Hair: return 1;
        case LineStyle::Dotted: return 2;
        case LineStyle::DashDotDot: return 3;
        case LineStyle::DashDot: return 4;
        case LineStyle::Dashed: return 5;
        case LineStyle::Thin: return 6;
        case LineStyle::MediumDashDotDot: return 7;
        case LineStyle::SlantDashDot: return 8;
        case LineStyle::MediumDashDot: return 9;
        case LineStyle::MediumDashed: return 10;
        case LineStyle::Medium: return 11;
        case LineStyle::Thick: return 12;
        case LineStyle::Double: return 13;
    }
    return 0;
}

const Border& heavier(const Border& a, const Border& b) { return weight(b.style) > weight(a.style) ? b : a; }

bool visible_format(const Style& s) {
    return s.fill || s.left.style != LineStyle::None || s.right.style != LineStyle::None ||
           s.top.style != LineStyle::None || s.bottom.style != LineStyle::None;
}

// The used range: cells with a value or a format that prints (a fill, a border), and merges.
std::optional<CellRange> used_range(const Sheet& sheet) {
    int last_row = 0, last_col = 0;
    for (int r = 1; r <= sheet.row_count(); ++r) {
        const sheet::Row* row = sheet.row(r);
        if (!row) continue;
        for (int c = int(row->cells.size()); c >= 1; --c) {
            const sheet::Cell& cell = row->cells[std::size_t(c - 1)];
            if (!cell.value.is_empty() || (cell.style != sheet::kInheritStyle && visible_format(sheet.styles().get(cell.style)))) {
                last_row = r;
                last_col = std::max(last_col, c);
                break;
            }
        }
    }
    for (const CellRange& m : sheet.merges()) {
        last_row = std::max(last_row, m.row2);
        last_col = std::max(last_col, m.col2);
    }
    if (last_row == 0) return std::nullopt;
    return CellRange{1, 1, last_row, last_col};
}

double row_points(const Sheet& sheet, int r, int last_col) {
    if (sheet.row_hidden(r)) return 0;
    if (auto h = sheet.row_height(r)) return *h;
    // An automatic row is as tall as one line of its largest font, at least the standard height.
    double tallest = sheet::line_points(sheet.styles().get(sheet::kNormalStyle).font.size);
    if (const sheet::Row* row = sheet.row(r))
        for (int c = 1; c <= std::min<int>(last_col, int(row->cells.size())); ++c)
            if (!row->cells[std::size_t(c - 1)].value.is_empty())
                tallest = std::max(tallest, sheet::line_points(sheet.style(r, c).font.size));
    return tallest;
}

double column_points(const Sheet& sheet, int c) {
    return sheet.column_hidden(c) ? 0 : sheet::column_points(sheet.column_width(c));
}

// Splits sizes (in order) into runs that fit `room`; a size too big alone gets a run of its own.
// `first_room` is the room on the first run, `room` on the others.
std::vector<std::pair<std::size_t, std::size_t>> split(const std::vector<double>& sizes, double first_room, double room) {
    std::vector<std::pair<std::size_t, std::size_t>> runs;  // [begin, end)
    std::size_t begin = 0;
    double used = 0, limit = first_room;
    const double slack = 1e-6;  // floating sums of exact widths must not break a page early
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        if (i > begin && used + sizes[i] > limit + slack) {
            runs.emplace_back(begin, i);
            begin = i;
            used = 0;
            limit = room;
        }
        used += sizes[i];
    }
    if (begin < sizes.size() || runs.empty()) runs.emplace_back(begin, sizes.size());
    return runs;
}

struct Layout {
    std::vector<int> rows, cols;          // printed (not hidden) rows and columns of the area
    std::vector<double> heights, widths;  // points, unscaled
    std::vector<int> titles;              // print title rows, not hidden
    std::vector<double> title_heights;
    double title_height = 0;
};

struct Breaks {
    std::vector<std::pair<std::size_t, std::size_t>> row_runs, col_runs;
    bool titles_on_first = false;  // whether page one starts below the title rows
};

Breaks breaks_at(const Layout& l, double scale, double room_w, double room_h) {
    Breaks b;
    b.col_runs = split(l.widths, room_w / scale, room_w / scale);
    // Title rows go above every page whose first row comes after them.
    const int last_title = l.titles.empty() ? 0 : l.titles.back();
    b.titles_on_first = !l.titles.empty() && !l.rows.empty() && l.rows.front() > last_title;
    const double with_titles = std::max(0.0, room_h / scale - l.title_height);
    b.row_runs = split(l.heights, b.titles_on_first ? with_titles : room_h / scale,
                       l.titles.empty() ? room_h / scale : with_titles);
    return b;
}

std::string two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// The geometry of one page: where each of its rows and columns lies on the paper.
struct Grid {
    std::vector<int> rows, cols;
    std::vector<double> ys, xs;  // top and left edges; one more than rows/cols
    std::unordered_map<int, std::size_t> row_at, col_at;
    std::optional<std::size_t> row_index(int r) const {
        auto it = row_at.find(r);
        return it == row_at.end() ? std::nullopt : std::optional<std::size_t>(it->second);
    }
    std::optional<std::size_t> col_index(int c) const {
        auto it = col_at.find(c);
        return it == col_at.end() ? std::nullopt : std::optional<std::size_t>(it->second);
    }
};

const CellRange* merge_at(const std::vector<const CellRange*>& merges, int r, int c) {
    for (const CellRange* m : merges)
        if (m->contains(r, c)) return m;
    return nullptr;
}

sheet::HAlign resolved_align(const Style& st, const sheet::Value& v) {
    using sheet::HAlign;
    switch (st.halign) {
        case HAlign::General:
            if (v.is_number()) return HAlign::Right;
            return v.is_boolean() || v.is_error() ? HAlign::Center : HAlign::Left;
        case HAlign::CenterAcross:
        case HAlign::Distributed: return HAlign::Center;
        case HAlign::Fill:
        case HAlign::Justify: return HAlign::Left;
        default: return st.halign;
    }
}

enum class Side { Left, Right, Top, Bottom };

class PageBuilder {
public:
    PageBuilder(const Sheet& sheet, const PrintJob& job, double scale) : sheet_(sheet), job_(job), scale_(scale) {}

    void build(Page& page, const Grid& g) {
        // Merges that touch the page, found once.
        const auto [r_lo, r_hi] = std::minmax_element(g.rows.begin(), g.rows.end());
        const auto [c_lo, c_hi] = std::minmax_element(g.cols.begin(), g.cols.end());
        const CellRange on_page{*r_lo, *c_lo, *r_hi, *c_hi};
        std::vector<const CellRange*> merges;
        for (const CellRange& m : sheet_.merges())
            if (m.intersects(on_page)) merges.push_back(&m);

        std::vector<const CellRange*> drawn;
        for (std::size_t ri = 0; ri < g.rows.size(); ++ri) {
            const int r = g.rows[ri];
            for (std::size_t ci = 0; ci < g.cols.size(); ++ci) {
                const int c = g.cols[ci];
                if (const CellRange* m = merge_at(merges, r, c)) {
                    if (std::find(drawn.begin(), drawn.end(), m) == drawn.end()) {
                        drawn.push_back(m);
                        merged_cell(page, g, *m);
                    }
                    continue;
                }
                Rect rect{g.xs[ci], g.ys[ri], g.xs[ci + 1] - g.xs[ci], g.ys[ri + 1] - g.ys[ri]};
                if (rect.w <= 0 || rect.h <= 0) continue;
                const Style& st = sheet_.style(r, c);
                if (st.fill) page.fills.push_back({rect, *st.fill});
                const sheet::Value& v = sheet_.value(r, c);
                if (!v.is_empty()) add_text(page, g, r, c, rect, st, v, ri, ci, merges);
            }
        }
        borders(page, g, merges);
    }

private:
    // A merged area: drawn once, over the part of it that lies on this page.
    void merged_cell(Page& page, const Grid& g, const CellRange& m) {
        double x1 = 1e300, y1 = 1e300, x2 = -1e300, y2 = -1e300;
        for (int r = m.row1; r <= m.row2; ++r) {
            auto ri = g.row_index(r);
            if (!ri) continue;
            for (int c = m.col1; c <= m.col2; ++c) {
                auto ci = g.col_index(c);
                if (!ci) continue;
                x1 = std::min(x1, g.xs[*ci]), x2 = std::max(x2, g.xs[*ci + 1]);
                y1 = std::min(y1, g.ys[*ri]), y2 = std::max(y2, g.ys[*ri + 1]);
            }
        }
        if (x2 <= x1 || y2 <= y1) return;
        Rect rect{x1, y1, x2 - x1, y2 - y1};
        const Style& st = sheet_.style(m.row1, m.col1);
        if (st.fill) page.fills.push_back({rect, *st.fill});
        const sheet::Value& v = sheet_.value(m.row1, m.col1);
        if (v.is_empty()) return;
        CellText t = text_of(m.row1, m.col1, rect, st, v);
        t.overflow = rect;
        page.texts.push_back(std::move(t));
    }

    CellText text_of(int r, int c, const Rect& rect, const Style& st, const sheet::Value& v) const {
        CellText t;
        t.cell = rect;
        t.overflow = rect;
        t.text = sheet::display_text(v, st.number_format, job_.date1904);
        t.font = st.font;
        t.font.size = st.font.size * scale_;
        t.halign = resolved_align(st, v);
        t.valign = st.valign == sheet::VAlign::Justify || st.valign == sheet::VAlign::Distributed ? sheet::VAlign::Center : st.valign;
        t.wrap = sheet::breaks_into_lines(v, st);
        if (v.is_number()) {
            t.number = v.number();
            t.number_format = st.number_format;
            t.date1904 = job_.date1904;
        }
        t.row = r;
        t.col = c;
        return t;
    }

    void add_text(Page& page, const Grid& g, int r, int c, const Rect& rect, const Style& st, const sheet::Value& v,
                  std::size_t ri, std::size_t ci, const std::vector<const CellRange*>& merges) {
        CellText t = text_of(r, c, rect, st, v);
        if (t.text.empty()) return;
        if (!t.wrap && !t.number) {
            // A text may run on over empty cells beside it, on the side its alignment points to.
            auto free = [&](std::size_t k) {
                return sheet_.value(r, g.cols[k]).is_empty() && !merge_at(merges, r, g.cols[k]);
            };
            std::size_t left = ci, right = ci;
            bool grow_right = t.halign != sheet::HAlign::Right, grow_left = t.halign != sheet::HAlign::Left;
            while (grow_right && right + 1 < g.cols.size() && free(right + 1)) ++right;
            while (grow_left && left > 0 && free(left - 1)) --left;
            t.overflow = Rect{g.xs[left], g.ys[ri], g.xs[right + 1] - g.xs[left], g.ys[ri + 1] - g.ys[ri]};
        }
        page.texts.push_back(std::move(t));
    }

    // The border of cell (r, c) on one side, or an empty border inside a merge.
    Border side(int r, int c, Side which, const std::vector<const CellRange*>& merges) const {
        if (r < 1 || c < 1) return {};
        const Style& st = sheet_.style(r, c);
        const CellRange* m = merge_at(merges, r, c);  // only a merge's outer edges print
        switch (which) {
            case Side::Left: return m && c != m->col1 ? Border{} : st.left;
            case Side::Right: return m && c != m->col2 ? Border{} : st.right;
            case Side::Top: return m && r != m->row1 ? Border{} : st.top;
            case Side::Bottom: return m && r != m->row2 ? Border{} : st.bottom;
        }
        return {};
    }

    void add_line(Page& page, double x1, double y1, double x2, double y2, const Border& b) {
        if (b.style == LineStyle::None) return;
        // Joins a segment to the one before it when they continue each other.
        if (!page.lines.empty()) {
            Line& last = page.lines.back();
            if (last.style == b.style && last.colour == b.colour) {
                if (y1 == y2 && last.y1 == y1 && last.y2 == y2 && std::abs(last.x2 - x1) < 1e-9) {
                    last.x2 = x2;
                    return;
                }
                if (x1 == x2 && last.x1 == x1 && last.x2 == x2 && std::abs(last.y2 - y1) < 1e-9) {
                    last.y2 = y2;
                    return;
                }
            }
        }
        page.lines.push_back({x1, y1, x2, y2, b.style, b.colour, scale_});
    }

    // Each edge once: the heavier of the two cells' borders that meet on it. Next to the page's
    // edge the neighbour is the sheet's cell beyond it, as the border belongs to both.
    void borders(Page& page, const Grid& g, const std::vector<const CellRange*>& merges) {
        // The sheet's rows (or columns) on either side of the page's i-th edge.
        auto beside = [](const std::vector<int>& v, std::size_t i) {
            return std::pair{i > 0 ? v[i - 1] : v.front() - 1, i < v.size() ? v[i] : v.back() + 1};
        };
        for (std::size_t ri = 0; ri <= g.rows.size(); ++ri) {  // horizontal edges, row by row
            const auto [above, below] = beside(g.rows, ri);
            for (std::size_t ci = 0; ci < g.cols.size(); ++ci)
                add_line(page, g.xs[ci], g.ys[ri], g.xs[ci + 1], g.ys[ri],
                         heavier(side(above, g.cols[ci], Side::Bottom, merges), side(below, g.cols[ci], Side::Top, merges)));
        }
        for (std::size_t ci = 0; ci <= g.cols.size(); ++ci) {  // vertical edges, column by column
            const auto [left, right] = beside(g.cols, ci);
            for (std::size_t ri = 0; ri < g.rows.size(); ++ri)
                add_line(page, g.xs[ci], g.ys[ri], g.xs[ci], g.ys[ri + 1],
                         heavier(side(g.rows[ri], left, Side::Right, merges), side(g.rows[ri], right, Side::Left, merges)));
        }
    }

    const Sheet& sheet_;
    const PrintJob& job_;
    double scale_;
};

Band band(const sheet::PageSetup& ps, bool header, const PageFields& fields, const sheet::Font& normal, double scale) {
    Band b;
    const std::string* texts[3] = {header ? &ps.header_left : &ps.footer_left, header ? &ps.header_center : &ps.footer_center,
                                   header ? &ps.header_right : &ps.footer_right};
    for (int i = 0; i < 3; ++i) {
        b.sections[std::size_t(i)] = expand_section(*texts[i], fields, normal);
        // Headers and footers scale with the document, as Excel prints them by default.
        for (TextRun& run : b.sections[std::size_t(i)]) run.font.size *= scale;
    }
    return b;
}

// The paper in the page's orientation and its margins, in points.
struct Paper {
    double width = 0, height = 0, left = 0, right = 0, top = 0, bottom = 0;
    double room_w() const { return std::max(1.0, width - left - right); }
    double room_h() const { return std::max(1.0, height - top - bottom); }
};

Paper paper_of(const sheet::PageSetup& ps) {
    Paper p;
    std::tie(p.width, p.height) = paper_points(ps.paper_size).value_or(*paper_points(9));
    if (ps.orientation == sheet::Orientation::Landscape) std::swap(p.width, p.height);
    p.left = ps.left * kPointsPerInch, p.right = ps.right * kPointsPerInch;
    p.top = ps.top * kPointsPerInch, p.bottom = ps.bottom * kPointsPerInch;
    return p;
}

// A document of no pages yet: the paper and where the header and the footer go.
Document blank_document(const sheet::PageSetup& ps, const Paper& paper) {
    Document doc;
    doc.paper_width = paper.width;
    doc.paper_height = paper.height;
    doc.header_top = ps.header * kPointsPerInch;
    doc.footer_bottom = paper.height - ps.footer * kPointsPerInch;
    doc.band_left = paper.left;
    doc.band_right = paper.width - paper.right;
    return doc;
}

// The area's rows and columns that print (hidden ones have no size), and the print title rows.
Layout layout_of(const Sheet& sheet, const CellRange& area, const sheet::PageSetup& ps) {
    Layout l;
    for (int r = area.row1; r <= area.row2; ++r) {
        double h = row_points(sheet, r, area.col2);
        if (h > 0) l.rows.push_back(r), l.heights.push_back(h);
    }
    for (int c = area.col1; c <= area.col2; ++c) {
        double w = column_points(sheet, c);
        if (w > 0) l.cols.push_back(c), l.widths.push_back(w);
    }
    if (ps.print_title_rows)
        for (int r = ps.print_title_rows->first; r <= ps.print_title_rows->last; ++r) {
            double h = row_points(sheet, r, area.col2);
            if (h > 0) l.titles.push_back(r), l.title_heights.push_back(h), l.title_height += h;
        }
    return l;
}

// The scale in percent: the zoom, or with fit to pages the largest whole percentage at which the
// table takes the pages asked.
int zoom_of(const Layout& l, const sheet::PageSetup& ps, const Paper& paper) {
    int zoom = std::clamp(ps.zoom, kMinZoom, kMaxZoom);
    if (!ps.fit_to_page) return zoom;
    const double room_w = paper.room_w(), room_h = paper.room_h();
    double total_w = 0, total_h = 0;
    for (double w : l.widths) total_w += w;
    for (double h : l.heights) total_h += h;
    zoom = 100;
    if (ps.fit_wide > 0) zoom = std::min(zoom, int(std::floor(100 * room_w * ps.fit_wide / total_w + 1e-9)));
    if (ps.fit_tall > 0) zoom = std::min(zoom, int(std::floor(100 * room_h * ps.fit_tall / total_h + 1e-9)));
    zoom = std::max(zoom, kMinZoom);
    for (; zoom > kMinZoom; --zoom) {  // whole rows and columns may need a little less
        Breaks b = breaks_at(l, zoom / 100.0, room_w, room_h);
        if ((ps.fit_wide <= 0 || int(b.col_runs.size()) <= ps.fit_wide) &&
            (ps.fit_tall <= 0 || int(b.row_runs.size()) <= ps.fit_tall))
            break;
    }
    return zoom;
}

using Run = std::pair<std::size_t, std::size_t>;  // [begin, end) of the layout's rows or columns

// Where the rows (the title rows first, on a page that starts below them) and columns of one page
// lie on the paper, the table centred where the setup says so.
Grid page_grid(const Layout& l, const Run& rows, const Run& cols, double scale, const Paper& paper,
               const sheet::PageSetup& ps) {
    const auto [r0, r1] = rows;
    const auto [c0, c1] = cols;
    Grid g;
    const int last_title = l.titles.empty() ? 0 : l.titles.back();
    if (!l.titles.empty() && l.rows[r0] > last_title) g.rows = l.titles;
    for (std::size_t i = r0; i < r1; ++i) g.rows.push_back(l.rows[i]);
    for (std::size_t i = c0; i < c1; ++i) g.cols.push_back(l.cols[i]);
    std::unordered_map<int, double> height_of;
    for (std::size_t i = 0; i < l.titles.size(); ++i) height_of[l.titles[i]] = l.title_heights[i];
    for (std::size_t i = r0; i < r1; ++i) height_of[l.rows[i]] = l.heights[i];
    double content_w = 0, content_h = 0;
    for (std::size_t i = c0; i < c1; ++i) content_w += l.widths[i] * scale;
    for (int r : g.rows) content_h += height_of[r] * scale;
    const double x0 = paper.left + (ps.center_horizontally ? std::max(0.0, (paper.room_w() - content_w) / 2) : 0);
    const double y0 = paper.top + (ps.center_vertically ? std::max(0.0, (paper.room_h() - content_h) / 2) : 0);
    g.xs.push_back(x0);
    for (std::size_t i = c0; i < c1; ++i) g.xs.push_back(g.xs.back() + l.widths[i] * scale);
    g.ys.push_back(y0);
    for (int r : g.rows) g.ys.push_back(g.ys.back() + height_of[r] * scale);
    for (std::size_t i = 0; i < g.rows.size(); ++i) g.row_at.emplace(g.rows[i], i);
    for (std::size_t i = 0; i < g.cols.size(); ++i) g.col_at.emplace(g.cols[i], i);
    return g;
}

// Every page's header and footer, their fields filled in once the number of pages is known.
void add_bands(Document& doc, const Sheet& sheet, const PrintJob& job) {
    const sheet::PageSetup& ps = sheet.page_setup();
    const sheet::Font& normal = sheet.styles().get(sheet::kNormalStyle).font;
    PageFields fields;
    fields.pages = int(doc.pages.size());
    fields.date = date_field(job.printed);
    fields.time = time_field(job.printed);
    fields.sheet_name = sheet.name();
    fields.file_name = job.file_name;
    fields.folder = job.folder;
    for (Page& page : doc.pages) {
        fields.page = page.number;
        page.header = band(ps, true, fields, normal, doc.scale);
        page.footer = band(ps, false, fields, normal, doc.scale);
    }
}

}  // namespace

std::optional<std::pair<double, double>> paper_points(int code) {
    switch (code) {
        case 1: return std::pair{612.0, 792.0};              // Letter
        case 5: return std::pair{612.0, 1008.0};             // Legal
        case 8: return std::pair{297 * kMmToPoints, 420 * kMmToPoints};  // A3
        case 9: return std::pair{210 * kMmToPoints, 297 * kMmToPoints};  // A4
        case 11: return std::pair{148 * kMmToPoints, 210 * kMmToPoints}; // A5
        case 13: return std::pair{182 * kMmToPoints, 257 * kMmToPoints}; // B5 (JIS)
        default: return std::nullopt;
    }
}

std::string date_field(const Moment& m) {
    return std::to_string(m.year) + "/" + std::to_string(m.month) + "/" + std::to_string(m.day);
}
std::string time_field(const Moment& m) { return std::to_string(m.hour) + ":" + two(m.minute); }

Document paginate(const Sheet& sheet, const PrintJob& job) {
    const sheet::PageSetup& ps = sheet.page_setup();
    const Paper paper = paper_of(ps);
    Document doc = blank_document(ps, paper);
    const std::optional<CellRange> area = ps.print_area ? ps.print_area : used_range(sheet);
    if (!area) return doc;  // nothing to print
    const Layout l = layout_of(sheet, *area, ps);
    if (l.rows.empty() || l.cols.empty()) return doc;

    doc.scale = zoom_of(l, ps, paper) / 100.0;
    const Breaks b = breaks_at(l, doc.scale, paper.room_w(), paper.room_h());
    PageBuilder builder(sheet, job, doc.scale);
    for (const auto& cols : b.col_runs) {
        for (const auto& rows : b.row_runs) {
            Page page;
            page.number = int(doc.pages.size()) + 1;
            Grid g = page_grid(l, rows, cols, doc.scale, paper, ps);
            builder.build(page, g);
            page.rows = std::move(g.rows);
            page.cols = std::move(g.cols);
            doc.pages.push_back(std::move(page));
        }
    }
    add_bands(doc, sheet, job);
    return doc;
}

}  // namespace print
