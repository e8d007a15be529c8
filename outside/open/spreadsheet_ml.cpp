// SpreadsheetML 2003 ("XML Spreadsheet"): <Workbook><Styles/><Worksheet><Table><Row><Cell><Data>,
// as back offices save it under a .xls name. Values, merges, widths, heights and the common
// style properties; page setup beyond orientation and margins is not read.
#include <charconv>
#include <cmath>
#include <map>

#include "outside/reading/cell_places.h"
#include "outside/reading/hex_colour.h"
#include "outside/reading/read_error.h"
#include "outside/sheet/serial_date.h"
#include "outside/text/charset.h"
#include "outside/sheet/units.h"
#include "outside/open/open.h"
#include "outside/reading/xml_read.h"

namespace workbook_io {
using reading::all_text, reading::attribute, reading::bool_attr, reading::CellPlaces, reading::child, reading::damaged,
    reading::integer_attr, reading::is, reading::not_a_workbook, reading::number_attr, reading::parse_hex_colour,
    reading::too_large;
using sheet::characters_from_points, sheet::serial_from_iso;

namespace {

using sheet::Style;

constexpr std::string_view kWhere = "XML 表格";
// The limits on sheets, styles and merges are also spelled out in the messages thrown when they
// are passed, so a changed number has to be changed there too.
constexpr int kMaxSheets = 4096;
constexpr std::size_t kMaxStyles = 65536;
constexpr std::size_t kMaxMerges = 32768;  // each is checked against the others

// A missing node or attribute gives an empty view, so callers compare without testing for presence
// first. The view points into the parsed document and must not outlive it.
std::string_view text_attr(pugi::xml_node n, const char* local) { return attribute(n, local).value(); }

// Turns a dialog name into the format code it stands for, so "Percent" gives "0.00%". Whatever is
// not a known name is taken to be a format code already and passes through unchanged.
std::string number_format(std::string_view named) {
    // The named formats of the Excel 2003 XML dialog.
    if (named == "General" || named == "General Number") return "General";
    if (named == "Fixed") return "0.00";
    if (named == "Standard") return "#,##0.00";
    if (named == "Percent") return "0.00%";
    if (named == "Scientific") return "0.00E+00";
    if (named == "Short Date") return "yyyy/m/d";
    if (named == "General Date") return "yyyy/m/d h:mm";
    if (named == "Short Time") return "h:mm";
    if (named == "Long Time") return "h:mm:ss";
    return std::string(named);
}

// Folds the separate kind and weight into one line style. "Continuous" with weight 0 is Hair, 1
// Thin, 2 Medium and 3 or more Thick; "Dash" turns into MediumDashed from weight 2. An unknown or
// empty kind draws no line.
sheet::LineStyle line_style(std::string_view kind, long long weight) {
    using L = sheet::LineStyle;
    bool heavy = weight >= 2;
    if (kind == "Continuous") return weight <= 0 ? L::Hair : weight == 1 ? L::Thin : weight == 2 ? L::Medium : L::Thick;
    if (kind == "Dash") return heavy ? L::MediumDashed : L::Dashed;
    if (kind == "Dot") return L::Dotted;
    if (kind == "DashDot") return heavy ? L::MediumDashDot : L::DashDot;
    if (kind == "DashDotDot") return heavy ? L::MediumDashDotDot : L::DashDotDot;
    if (kind == "SlantDashDot") return L::SlantDashDot;
    if (kind == "Double") return L::Double;
    return L::None;
}

// Lays one definition over a style that is already filled in, changing mostly what the definition
// states. read_styles relies on this to apply a parent first and its child on top.
void apply_style(pugi::xml_node def, Style& s) {
    if (pugi::xml_node f = child(def, "Font")) {
        if (auto name = text_attr(f, "FontName"); !name.empty()) s.font.name = std::string(name);
        // The current size is the fallback, so a font without Size keeps the inherited one; sizes
        // outside 1 to 409 are ignored.
        double size = number_attr(f, "Size", s.font.size);
        if (size >= 1 && size <= 409) s.font.size = size;
        // Presence is tested before the value, so that Bold="0" switches off a parent's bold while
        // a missing attribute leaves it alone.
        if (attribute(f, "Bold")) s.font.bold = bool_attr(f, "Bold");
        if (attribute(f, "Italic")) s.font.italic = bool_attr(f, "Italic");
        std::string_view u = text_attr(f, "Underline");
        if (u == "Single") s.font.underline = sheet::Underline::Single;
        else if (u == "Double") s.font.underline = sheet::Underline::Double;
        else if (u == "SingleAccounting") s.font.underline = sheet::Underline::SingleAccounting;
        else if (u == "DoubleAccounting") s.font.underline = sheet::Underline::DoubleAccounting;
        if (auto c = parse_hex_colour(text_attr(f, "Color"))) s.font.colour = c;
    }
    // Only Solid and None touch the fill; with another pattern, or none named, the inherited fill
    // stays.
    if (pugi::xml_node i = child(def, "Interior")) {
        if (text_attr(i, "Pattern") == "Solid") s.fill = parse_hex_colour(text_attr(i, "Color"));
        else if (text_attr(i, "Pattern") == "None") s.fill.reset();
    }
    if (pugi::xml_node a = child(def, "Alignment")) {
        std::string_view h = text_attr(a, "Horizontal"), v = text_attr(a, "Vertical");
        using H = sheet::HAlign;
        using V = sheet::VAlign;
        if (h == "Left") s.halign = H::Left;
        else if (h == "Center") s.halign = H::Center;
        else if (h == "Right") s.halign = H::Right;
        else if (h == "Fill") s.halign = H::Fill;
        else if (h == "Justify") s.halign = H::Justify;
        else if (h == "CenterAcrossSelection") s.halign = H::CenterAcross;
        else if (h == "Distributed") s.halign = H::Distributed;
        if (v == "Top") s.valign = V::Top;
        else if (v == "Center") s.valign = V::Center;
        else if (v == "Bottom") s.valign = V::Bottom;
        else if (v == "Justify") s.valign = V::Justify;
        else if (v == "Distributed") s.valign = V::Distributed;
        if (attribute(a, "WrapText")) s.wrap = bool_attr(a, "WrapText");
    }
    if (pugi::xml_node n = child(def, "NumberFormat"))
        if (pugi::xml_attribute f = attribute(n, "Format")) s.number_format = number_format(f.value());
    // Borders is a list of Border elements told apart by Position. A missing Borders gives a null
    // node, whose first_child is null as well, so the loop does not run.
    for (pugi::xml_node b = child(def, "Borders").first_child(); b; b = b.next_sibling()) {
        if (b.type() != pugi::node_element || !is(b, "Border")) continue;
        std::string_view position = text_attr(b, "Position");
        sheet::Border* side = position == "Left" ? &s.left : position == "Right" ? &s.right
                              : position == "Top" ? &s.top : position == "Bottom" ? &s.bottom : nullptr;
        if (!side) continue;
        // Unlike the font, a side that is named is replaced whole: without a LineStyle it becomes
        // None, even if the parent drew a line there. A missing Weight counts as 1, which makes a
        // continuous line Thin.
        side->style = line_style(text_attr(b, "LineStyle"), integer_attr(b, "Weight", 1));
        side->colour = parse_hex_colour(text_attr(b, "Color"));
    }
}

// ss:ID -> StyleId; "Default" becomes the Normal style. ss:Parent is followed (cycles cut).
std::map<std::string, sheet::StyleId> read_styles(pugi::xml_node styles, sheet::StylePool& pool) {
    // All definitions are gathered before one is resolved, because a style may name a parent that
    // comes later in the file. When an ID occurs twice, the last definition wins.
    std::map<std::string, pugi::xml_node> defs;
    std::size_t n = 0;
    for (pugi::xml_node s = styles.first_child(); s; s = s.next_sibling()) {
        if (s.type() != pugi::node_element || !is(s, "Style")) continue;
        if (++n > kMaxStyles) too_large(kWhere, "样式超过 65536 个");
        defs[attribute(s, "ID").value()] = s;
    }
    Style normal;
    // Normal has to be settled first, since every other style starts as a copy of it.
    if (auto d = defs.find("Default"); d != defs.end()) apply_style(d->second, normal);
    pool.set_normal(normal);
    std::map<std::string, sheet::StyleId> ids;
    for (const auto& [id, def] : defs) {
        // The chain runs from the style itself up through its parents. The limit of 16 is what
        // ends a cycle: A naming B and B naming A simply fills the chain and stops.
        std::vector<pugi::xml_node> chain{def};
        while (chain.size() < 16) {
            auto parent = defs.find(attribute(chain.back(), "Parent").value());
            if (parent == defs.end()) break;
            chain.push_back(parent->second);
        }
        Style s = normal;
        // Walks from the farthest ancestor down to the style itself, so the nearest definition has
        // the last word. With a parent of size 12 bold and a child of size 10, the result is size
        // 10 bold.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) apply_style(*it, s);
        ids[id] = id == "Default" ? sheet::kNormalStyle : pool.intern(s);
    }
    return ids;
}

// Converts by the declared Type. Numbers and dates that cannot be read keep their text, so the
// content still reaches the sheet instead of failing the file.
sheet::Value cell_value(pugi::xml_node data, bool date1904) {
    std::string text = all_text(data);
    std::string_view type = text_attr(data, "Type");
    if (type == "Number") {
        double d = 0;
        // std::from_chars does not skip leading blanks, so they are removed here; " 12.5" would
        // otherwise stay text.
        std::string_view v = text;
        while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
        auto r = std::from_chars(v.data(), v.data() + v.size(), d);
        // from_chars accepts "inf" and "nan", which isfinite turns away, and reports 1e999 as out
        // of range; all of these stay text.
        if (r.ec == std::errc() && std::isfinite(d)) return d;
        return text;
    }
    if (type == "Boolean") return text == "1" || text == "true" || text == "TRUE";
    if (type == "DateTime") {
        if (auto serial = serial_from_iso(text, date1904)) return *serial;
        return text;
    }
    // An error text that is not recognised still becomes an error cell, as NA.
    if (type == "Error") return sheet::error_from_text(text).value_or(sheet::ErrorCode::NA);
    return text;
}

// Missing elements give null nodes and empty attributes, so whatever the file leaves out keeps the
// value already in `p`.
void read_page_setup(pugi::xml_node options, sheet::PageSetup& p) {
    pugi::xml_node setup = child(options, "PageSetup");
    if (!setup) return;
    if (text_attr(child(setup, "Layout"), "Orientation") == "Landscape") p.orientation = sheet::Orientation::Landscape;
    if (bool_attr(child(setup, "Layout"), "CenterHorizontal")) p.center_horizontally = true;
    if (pugi::xml_node m = child(setup, "PageMargins")) {
        auto margin = [&](const char* name, double& into) {
            // The present margin is passed as the fallback, so a missing attribute writes back the
            // same number; values below 0 or from 50 up are dropped.
            double v = number_attr(m, name, into);
            if (v >= 0 && v < 50) into = v;
        };
        margin("Left", p.left), margin("Right", p.right), margin("Top", p.top), margin("Bottom", p.bottom);
    }
}

// Reads the Table of one worksheet. Positions are implicit in this format: each Column, Row and
// Cell follows the one before unless it carries an Index, so column() and row() return the next
// free position and read() hands it back to them. A reader serves one sheet, which makes its merge
// and column counts per sheet, while `places_` is shared across the workbook.
class TableReader {
public:
    TableReader(sheet::Sheet& s, const std::map<std::string, sheet::StyleId>& styles, CellPlaces& places, bool date1904)
        : sheet_(s), styles_(styles), places_(places), date1904_(date1904) {}

    void read(pugi::xml_node table) {
        double default_width = number_attr(table, "DefaultColumnWidth", 0);
        if (default_width > 0 && default_width < 2000) sheet_.set_default_column_width(characters_from_points(default_width));
        // Columns and rows are counted separately, both from 1.
        int col = 1, row = 1;
        for (pugi::xml_node n = table.first_child(); n; n = n.next_sibling()) {
            if (n.type() != pugi::node_element) continue;
            if (is(n, "Column")) col = column(n, col);
            else if (is(n, "Row")) row = this->row(n, row);
        }
    }

private:
    // An ID that no style defines is treated like a missing one, so a dangling reference does not
    // stop the reading.
    sheet::StyleId style(pugi::xml_node n) const {
        pugi::xml_attribute id = attribute(n, "StyleID");
        if (!id) return sheet::kInheritStyle;
        auto it = styles_.find(id.value());
        return it == styles_.end() ? sheet::kInheritStyle : it->second;
    }

    // The worksheet and, once known, the row being read, for a fault's report.
    std::string where(int row = 0) const {
        std::string w = std::string(kWhere) + "工作表“" + sheet_.name() + "”";
        if (row > 0) w += "第 " + std::to_string(row) + " 行";
        return w;
    }

    // ss:Index of a row, column or cell (of row `row`), else the next one.
    int index(pugi::xml_node n, int next, int limit, int row = 0) const {
        // The result is 1-based and never above `limit`. The fallback can lie one past the limit,
        // after a last column for instance, and then a further element without an Index is refused
        // here.
        long long i = integer_attr(n, "Index", next);
        if (i < 1) damaged(where(row), "行列序号无效");
        if (i > limit) too_large(where(row), "行列序号超过 Excel 的范围");
        return int(i);
    }

    int column(pugi::xml_node n, int next) {
        int first = index(n, next, sheet::kMaxCols);
        // Span counts the further columns after the first, so it is cut to what remains of the
        // sheet: at column 16380 at most 4 are left.
        long long span = std::clamp<long long>(integer_attr(n, "Span", 0), 0, sheet::kMaxCols - first);
        double width = number_attr(n, "Width", -1);
        bool hidden = bool_attr(n, "Hidden");
        sheet::StyleId s = style(n);
        // Spans that cover the sheet again and again would cost time without end.
        columns_set_ += std::size_t(span) + 1;
        if (columns_set_ > 4 * std::size_t(sheet::kMaxCols)) damaged(where(), "列设置重叠过多");
        for (int c = first; c <= first + span; ++c) {
            sheet::Column& target = places_.column(sheet_, c, kWhere);
            // A missing Width arrives as -1 and leaves the column as it was. Widths come in points
            // and are stored in characters, capped at 255.
            if (width >= 0) target.width = std::min(characters_from_points(width), 255.0);
            if (hidden) target.hidden = true;
            if (s != sheet::kInheritStyle) target.style = s;
        }
        // Column 3 with Span 2 covers 3, 4 and 5, so the next column is 6.
        return first + int(span) + 1;
    }

    int row(pugi::xml_node n, int next) {
        int r = index(n, next, sheet::kMaxRows);
        sheet::Row* target = nullptr;
        // The row is fetched on first need and then reused, so a Row element that sets nothing and
        // holds no stored cell does not create one.
        auto row_ref = [&]() -> sheet::Row& { return target ? *target : *(target = &places_.row(sheet_, r, kWhere)); };
        double height = number_attr(n, "Height", -1);
        // A height counts only when it is fixed: with AutoFitHeight on, the stated value is
        // ignored.
        if (height >= 0 && height <= 409.5 && !bool_attr(n, "AutoFitHeight")) row_ref().height = height;
        if (bool_attr(n, "Hidden")) row_ref().hidden = true;
        if (sheet::StyleId s = style(n); s != sheet::kInheritStyle) row_ref().style = s;
        int col = 1;
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element || !is(c, "Cell")) continue;
            col = index(c, col, sheet::kMaxCols, r);
            sheet::StyleId s = style(c);
            pugi::xml_node data = child(c, "Data");
            if (!data) data = child(c, "SmartTags");  // Excel wraps Data in SmartTags sometimes
            if (data && !is(data, "Data")) data = child(data, "Data");
            sheet::Value v = data ? cell_value(data, date1904_) : sheet::Value{};
            // A cell with neither data nor a style is not stored, yet its merge is still recorded
            // and it still moves `col` on.
            if (data || s != sheet::kInheritStyle) {
                sheet::Cell& cell = places_.at(row_ref(), col, kWhere);
                cell.value = std::move(v);
                // A stored cell never keeps the inherit marker: data without a StyleID gets the
                // Normal style, whatever its row or column carries.
                cell.style = s == sheet::kInheritStyle ? sheet::kNormalStyle : s;
            }
            // MergeAcross and MergeDown count cells beyond the first, so both are cut at the
            // sheet's edge and the merged range stays inside it.
            long long across = std::clamp<long long>(integer_attr(c, "MergeAcross", 0), 0, sheet::kMaxCols - col);
            long long down = std::clamp<long long>(integer_attr(c, "MergeDown", 0), 0, sheet::kMaxRows - r);
            if (across || down) {
                if (++merges_ > kMaxMerges) too_large(where(r), "合并单元格超过 32768 处");
                sheet_.merge({r, col, r + int(down), col + int(across)});
            }
            // The next cell comes after the merged ones: column 3 with MergeAcross 2 is followed
            // by column 6.
            col += int(across) + 1;
            if (col > sheet::kMaxCols + 1) too_large(where(r), "列数超过 16384");
        }
        // Span on a row moves the count past the rows it covers, so row 3 with Span 2 is followed
        // by row 6.
        long long span = std::clamp<long long>(integer_attr(n, "Span", 0), 0, sheet::kMaxRows - r);
        return r + int(span) + 1;
    }

    sheet::Sheet& sheet_;
    const std::map<std::string, sheet::StyleId>& styles_;
    CellPlaces& places_;
    bool date1904_;
    std::size_t merges_ = 0;
    std::size_t columns_set_ = 0;
};

}  // namespace

// Decodes to UTF-8, parses, then fills the workbook in order: date system, styles, sheets. Cells
// need the first two, since dates become serials and style IDs are looked up as each cell is read.
sheet::Workbook read_spreadsheet_ml(std::string_view bytes) {
    // The parser works inside this buffer and the nodes point into it, so it is declared before
    // `doc` and must stay untouched until reading ends.
    std::string utf8 = text::to_utf8(bytes, text::declared_charset(bytes.substr(0, 512), text::Charset::Utf8));
    pugi::xml_document doc;
    // The encoding is fixed because the text has already been converted, whatever its declaration
    // still says. The whitespace flag keeps text that is only blanks when it is an element's sole
    // content.
    pugi::xml_parse_result parsed = doc.load_buffer_inplace(
        utf8.data(), utf8.size(), pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
    if (!parsed) {
        // pugixml keeps what it parsed before the error, so the root element tells a broken table
        // from some other kind of file.
        if (!doc.document_element() || !is(doc.document_element(), "Workbook"))
            not_a_workbook("不是 XML 表格");
        damaged(kWhere, std::string("XML 格式错误（第 ") + std::to_string(parsed.offset) + " 字节：" +
                                 parsed.description() + "）");
    }
    pugi::xml_node root = doc.document_element();
    if (!is(root, "Workbook")) not_a_workbook("不是 XML 表格（没有 Workbook 元素）");

    sheet::Workbook wb;
    wb.source_format = sheet::FileFormat::Xls;  // Excel saves such a file back as it came, under its .xls name
    // The mere presence of a Date1904 element is enough to choose the 1904 system.
    wb.date1904 = bool_attr(child(child(root, "ExcelWorkbook"), "Date1904"), "Date1904") ||
                  child(child(root, "ExcelWorkbook"), "Date1904");
    auto styles = read_styles(child(root, "Styles"), wb.styles());
    CellPlaces places;
    places.allow(bytes.size());
    int count = 0;
    for (pugi::xml_node ws = root.first_child(); ws; ws = ws.next_sibling()) {
        if (ws.type() != pugi::node_element || !is(ws, "Worksheet")) continue;
        if (++count > kMaxSheets) too_large(kWhere, "工作表超过 4096 个");
        std::string name = attribute(ws, "Name").value();
        // The number counts all worksheets, named ones included: an unnamed third sheet becomes
        // "Sheet3".
        if (name.empty()) name = "Sheet" + std::to_string(count);
        sheet::Sheet& s = wb.add_sheet(name);
        TableReader(s, styles, places, wb.date1904).read(child(ws, "Table"));
        read_page_setup(child(ws, "WorksheetOptions"), s.page_setup());
    }
    if (wb.sheet_count() == 0) damaged(kWhere, "工作簿中没有工作表");
    return wb;
}

}  // namespace workbook_io
