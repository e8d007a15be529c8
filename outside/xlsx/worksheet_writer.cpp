#include <charconv>
#include <cmath>
#include <cstring>

#include "cell_ref.h"
#include "write_failure.h"
#include "outside/sheet/header_footer.h"
#include "ooxml_text.h"
#include "outside/sheet/units.h"
#include "outside/text/unicode.h"
#include "worksheet_part.h"
#include "xml_writer.h"

namespace xlsx {
using sheet::file_width;

namespace {

using sheet::Sheet;

constexpr std::string_view kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view kRelations = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr std::size_t kMaxCellText = 32767;       // the most characters Excel keeps in a cell
constexpr std::size_t kMaxHeaderFooter = 255;     // [MS-OI29500 2.1.633]

void append_int(std::string& out, long long v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// A cell goes into the file when it holds a value or a format of its own; an empty cell
// without one shows its row's or column's format, which the file keeps there.
bool written(const sheet::Cell& c) { return !sheet::is_empty(c.value) || c.style != sheet::kInheritStyle; }

struct Extent {
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    void add(int r, int c) {
        if (!row1) {
            row1 = row2 = r;
            col1 = col2 = c;
            return;
        }
        row1 = std::min(row1, r), row2 = std::max(row2, r);
        col1 = std::min(col1, c), col2 = std::max(col2, c);
    }
};

// A row's cells are written through a pointer into room made once for the row: this is the hot
// path of writing (a large sheet has millions of cells), and every std::string append checks and
// grows. A cell takes at most <c r="XFD1048576" s="4294967295" t="e"><v>-2.2250738585072014E-308</v></c>.
constexpr std::size_t kMaxCellBytes = 96;

template <std::size_t N>
char* put(char* p, const char (&text)[N]) {
    std::memcpy(p, text, N - 1);
    return p + N - 1;
}

struct Letters {  // a column's, "A" to "XFD"
    char text[4] = {};
    std::uint8_t size = 0;
};

std::string_view cell_text(const sheet::Value& v) {
    std::string_view text = v.text();
    return text.size() > kMaxCellText ? text::utf16_prefix(text, kMaxCellText) : text;
}

void write_columns(XmlWriter& x, const Sheet& sheet) {
    struct Run {
        int first, last;
        double width;
        bool custom, hidden;
        sheet::StyleId style;
    };
    std::vector<Run> runs;
    for (int c = 1; c <= sheet.col_count() && c <= sheet::kMaxCols; ++c) {
        const sheet::Column* col = sheet.column(c);
        if (!col || (!col->width && !col->hidden && col->style == sheet::kInheritStyle)) continue;
        Run run{c, c, col->width.value_or(sheet.default_column_width()), bool(col->width), col->hidden,
                col->style == sheet::kInheritStyle ? sheet::kNormalStyle : col->style};
        if (!runs.empty()) {
            Run& prev = runs.back();
            if (prev.last == c - 1 && prev.width == run.width && prev.custom == run.custom &&
                prev.hidden == run.hidden && prev.style == run.style) {
                prev.last = c;
                continue;
            }
        }
        runs.push_back(run);
    }
    if (runs.empty()) return;  // <cols> needs at least one <col> [ECMA-376 Part 1 §18.3.1.17]
    x.open("cols").body();
    for (const Run& r : runs) {
        x.open("col").attr("min", r.first).attr("max", r.last).attr("width", file_width(r.width));
        if (r.style != sheet::kNormalStyle) x.attr("style", r.style);
        if (r.hidden) x.attr("hidden", 1);
        if (r.custom) x.attr("customWidth", 1);
        x.empty();
    }
    x.close("cols");
}

void write_page_setup(XmlWriter& x, const sheet::PageSetup& p) {
    if (p.center_horizontally || p.center_vertically) {
        x.open("printOptions");
        if (p.center_horizontally) x.attr("horizontalCentered", 1);
        if (p.center_vertically) x.attr("verticalCentered", 1);
        x.empty();
    }
    x.open("pageMargins").attr("left", p.left).attr("right", p.right).attr("top", p.top).attr("bottom", p.bottom)
        .attr("header", p.header).attr("footer", p.footer).empty();
    x.open("pageSetup");
    if (p.paper_size > 0) x.attr("paperSize", p.paper_size);
    // Kept with fit to page too, which then decides: the scale returns when the fit is turned off.
    if (p.zoom != 100 && p.zoom >= 10 && p.zoom <= 400) x.attr("scale", p.zoom);
    if (p.fit_to_page) {
        // 0 is "as many pages as needed" (XlsxWriter fit_to_pages(1, 0)); Excel allows up to 32767.
        x.attr("fitToWidth", std::clamp(p.fit_wide, 0, 32767)).attr("fitToHeight", std::clamp(p.fit_tall, 0, 32767));
    }
    x.attr("orientation", p.orientation == sheet::Orientation::Landscape ? "landscape" : "portrait").empty();

    std::string header = sheet::join_header_footer(p.header_left, p.header_center, p.header_right);
    std::string footer = sheet::join_header_footer(p.footer_left, p.footer_center, p.footer_right);
    if (text::utf16_length(header) > kMaxHeaderFooter || text::utf16_length(footer) > kMaxHeaderFooter)
        fail_write("页眉或页脚超过 255 个字符");
    if (header.empty() && footer.empty()) return;
    // oddHeader/oddFooter only, never an empty element [ECMA-376 Part 1 §18.3.1.46].
    x.open("headerFooter").body();
    if (!header.empty()) x.element("oddHeader", header);
    if (!footer.empty()) x.element("oddFooter", footer);
    x.close("headerFooter");
}

// The used range; the string table makes room for the texts in it.
Extent used_range(const Sheet& sheet, SharedStringsWriter& strings) {
    Extent extent;
    std::size_t texts = 0;
    for (int r = 1; r <= sheet.row_count(); ++r) {
        const sheet::Row* row = sheet.row(r);
        if (!row) continue;
        for (int c = 1; c <= int(row->cells.size()); ++c)
            if (written(row->cells[c - 1])) {
                extent.add(r, c);
                texts += sheet::is_text(row->cells[c - 1].value);
            }
    }
    strings.reserve(texts);
    if (extent.col2 > sheet::kMaxCols || extent.row2 > sheet::kMaxRows)
        fail_write("工作表“" + sheet.name() + "”超出 xlsx 的行列范围");
    return extent;
}

// From <worksheet> to <cols>: sheetPr, dimension, sheetViews, sheetFormatPr, the columns.
void write_sheet_head(XmlWriter& x, const Sheet& sheet, const Extent& extent, bool selected) {
    x.declaration();
    x.open("worksheet").attr("xmlns", kMain).attr("xmlns:r", kRelations).body();
    if (sheet.page_setup().fit_to_page) x.out() += "<sheetPr><pageSetUpPr fitToPage=\"1\"/></sheetPr>";
    x.open("dimension").attr("ref", extent.row1 ? range_ref(extent.row1, extent.col1, extent.row2, extent.col2) : "A1").empty();
    x.out() += "<sheetViews><sheetView";
    if (selected) x.out() += " tabSelected=\"1\"";
    x.out() += " workbookViewId=\"0\"/></sheetViews>";
    // defaultRowHeight is required [ECMA-376 Part 1 §18.3.1.81]: Excel refuses a sheetFormatPr without it.
    x.open("sheetFormatPr");
    if (sheet.default_column_width() != sheet::kDefaultColumnWidth)
        x.attr("defaultColWidth", file_width(sheet.default_column_width()));
    x.attr("defaultRowHeight", sheet::kDefaultRowHeight).empty();
    write_columns(x, sheet);
}

std::vector<Letters> column_letters(int last_col) {
    std::vector<Letters> letters(std::size_t(std::max(last_col, 0)) + 1);
    for (int c = 1; c <= last_col; ++c) {
        std::string l;
        append_column_letters(l, c);
        std::memcpy(letters[std::size_t(c)].text, l.data(), l.size());
        letters[std::size_t(c)].size = std::uint8_t(l.size());
    }
    return letters;
}

// <row> with its attributes. False when the row has no cells to write: then it is closed at once,
// or left out when nothing about it differs from a default row.
bool open_row(std::string& out, int r, const sheet::Row& row) {
    bool any = false;
    for (const sheet::Cell& cell : row.cells)
        if (written(cell)) {
            any = true;
            break;
        }
    const bool formatted = row.style != sheet::kInheritStyle;
    if (!any && !row.height && !row.hidden && !formatted) return false;
    out += "<row r=\"";
    append_int(out, r);
    out += '"';
    if (formatted) {
        out += " s=\"";
        append_int(out, row.style);
        out += "\" customFormat=\"1\"";
    }
    // Every chosen height is written with customHeight, even the default, so that a reader keeps it
    // instead of fitting the row again [ECMA-376 Part 1 §18.3.1.73].
    if (row.height) {
        out += " ht=\"";
        append_number(out, *row.height);
        out += "\" customHeight=\"1\"";
    }
    if (row.hidden) out += " hidden=\"1\"";
    if (!any) {
        out += "/>";
        return false;
    }
    out += '>';
    return true;
}

// A row's <c> elements, written at p into room the caller made.
struct RowCells {
    const Sheet& sheet;
    const std::vector<Letters>& letters;
    SharedStringsWriter& strings;
    std::size_t& string_refs;

    char* write(char* p, int r, const sheet::Row& row, const std::uint64_t* next_hash) const {
        char row_digits[16] = {};
        const std::size_t row_length = std::size_t(std::to_chars(row_digits, row_digits + 8, r).ptr - row_digits);
        for (int c = 1; c <= int(row.cells.size()); ++c) {
            const sheet::Cell& cell = row.cells[std::size_t(c - 1)];
            if (!written(cell)) continue;
            // Fixed-size copies of the reference's pieces; the room has slack for their spare bytes.
            p = put(p, "<c r=\"");
            const Letters& l = letters[std::size_t(c)];
            std::memcpy(p, l.text, sizeof l.text);
            p += l.size;
            std::memcpy(p, row_digits, 8);
            p += row_length;
            *p++ = '"';
            sheet::StyleId style = sheet.style_id(r, c);
            if (style != sheet::kNormalStyle) {
                p = put(p, " s=\"");
                p = std::to_chars(p, p + 12, style).ptr;
                *p++ = '"';
            }
            const sheet::Value& v = cell.value;
            if (v.is_number()) {
                if (std::isfinite(v.number())) {
                    p = put(p, "><v>");
                    p = write_number(p, v.number());
                    p = put(p, "</v></c>");
                } else {
                    p = put(p, " t=\"e\"><v>#NUM!</v></c>");
                }
            } else if (v.is_text()) {
                p = put(p, " t=\"s\"><v>");
                p = std::to_chars(p, p + 12, strings.add(cell_text(v), *next_hash++)).ptr;
                ++string_refs;
                p = put(p, "</v></c>");
            } else if (v.is_boolean()) {
                p = v.boolean() ? put(p, " t=\"b\"><v>1</v></c>") : put(p, " t=\"b\"><v>0</v></c>");
            } else if (v.is_error()) {
                p = put(p, " t=\"e\"><v>");
                std::string_view e = sheet::error_text(v.error());
                std::memcpy(p, e.data(), e.size());
                p += e.size();
                p = put(p, "</v></c>");
            } else {
                p = put(p, "/>");
            }
        }
        return p;
    }
};

void write_sheet_data(std::string& out, PackageWriter& package, const RowCells& cells, SharedStringsWriter& strings) {
    const Sheet& sheet = cells.sheet;
    std::vector<std::uint64_t> hashes;  // of a row's texts
    std::vector<char> cells_text;     // of a row's cells
    out += "<sheetData>";
    for (int r = 1; r <= sheet.row_count(); ++r) {
        const sheet::Row* row = sheet.row(r);
        if (!row) continue;
        package.flush();
        if (!open_row(out, r, *row)) continue;
        hashes.clear();
        for (const sheet::Cell& cell : row->cells)
            if (cell.value.is_text()) {
                hashes.push_back(SharedStringsWriter::hash(cell_text(cell.value)));
                strings.prefetch(hashes.back());
            }
        cells_text.resize(std::max(cells_text.size(), row->cells.size() * kMaxCellBytes));
        char* end = cells.write(cells_text.data(), r, *row, hashes.data());
        out.append(cells_text.data(), end);
        out += "</row>";
    }
    out += "</sheetData>";
}

void write_merges(XmlWriter& x, const Sheet& sheet) {
    std::vector<const sheet::CellRange*> merges;
    for (const sheet::CellRange& m : sheet.merges())
        if ((m.rows() > 1 || m.cols() > 1) && m.row1 >= 1 && m.col1 >= 1 && m.row2 <= sheet::kMaxRows &&
            m.col2 <= sheet::kMaxCols)
            merges.push_back(&m);
    if (merges.empty()) return;
    x.open("mergeCells").attr("count", merges.size()).body();
    for (const sheet::CellRange* m : merges) x.open("mergeCell").attr("ref", range_ref(m->row1, m->col1, m->row2, m->col2)).empty();
    x.close("mergeCells");
}

}  // namespace

void write_worksheet(const Sheet& sheet, bool selected, SharedStringsWriter& strings, std::size_t& string_refs,
                     PackageWriter& package) {
    const Extent extent = used_range(sheet, strings);
    std::string& out = package.piece();
    XmlWriter x(out);
    write_sheet_head(x, sheet, extent, selected);
    const std::vector<Letters> letters = column_letters(extent.col2);
    write_sheet_data(out, package, RowCells{sheet, letters, strings, string_refs}, strings);
    write_merges(x, sheet);
    write_page_setup(x, sheet.page_setup());
    x.close("worksheet");
}

}  // namespace xlsx
