#include <charconv>
#include <cmath>
#include <cstring>

#include "cell_places.h"
#include "cell_ref.h"
#include "element_runs.h"
#include "failure.h"
#include "outside/sheet/header_footer.h"
#include "ooxml_text.h"
#include "outside/sheet/serial_date.h"
#include "outside/sheet/units.h"
#include "worksheet_part.h"
#include "xml_read.h"

namespace xlsx {
using sheet::character_width, sheet::serial_from_iso;

namespace {

using sheet::Sheet;

// Each merge is checked against the others (Sheet::merge), so their number is bounded.
constexpr std::size_t kMaxMerges = 32768;
constexpr std::size_t kMaxColumnElements = sheet::kMaxCols;
double parse_double(const char* text, bool& ok) {
    std::string_view v(text);
    while (!v.empty() && (v.front() == ' ' || v.front() == '\n' || v.front() == '\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\n' || v.back() == '\t')) v.remove_suffix(1);
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    double d = 0;
    auto r = std::from_chars(v.data(), v.data() + v.size(), d);
    ok = r.ec == std::errc() && r.ptr == v.data() + v.size() && std::isfinite(d);
    return d;
}

class SheetDataReader {
public:
    SheetDataReader(const std::string& part, const SheetContext& context, Sheet& sheet)
        : part_(part), context_(context), sheet_(sheet) {}

    void rows(pugi::xml_node parent) {
        for (pugi::xml_node row = parent.first_child(); row; row = row.next_sibling())
            if (row.type() == pugi::node_element && is(row, "row")) this->row(row);
    }

private:
    std::string where(int r, int c) const {
        std::string w = part_ + " ";
        append_cell_ref(w, r, c);
        return w;
    }

    void row(pugi::xml_node row) {
        long long r = integer_attr(row, "r", next_row_);
        if (r < 1) fail_damaged(part_, "行号无效");
        if (r > sheet::kMaxRows) fail_too_large(part_, "行号 " + std::to_string(r) + " 超过 1048576");
        next_row_ = r + 1;
        int rn = int(r);
        bool custom_height = bool_attr(row, "customHeight");
        bool hidden = bool_attr(row, "hidden");
        bool formatted = bool_attr(row, "customFormat") && attribute(row, "s");
        int next_col = 1;
        sheet::Row* target = nullptr;
        auto target_row = [&]() -> sheet::Row& {
            if (!target) {
                target = &context_.places->row(sheet_, rn, part_);
                // Rows are mostly as wide as the last one; capped, as the cell budget counts only cells.
                target->cells.reserve(std::min<std::size_t>(width_, 64));
            }
            return *target;
        };
        if (custom_height) {
            double ht = number_attr(row, "ht", -1);
            if (ht >= 0 && ht <= 409.5) target_row().height = ht;
        }
        if (hidden) target_row().hidden = true;
        if (formatted) target_row().style = style(integer_attr(row, "s", 0));

        for (pugi::xml_node c = row.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element || !is(c, "c")) continue;
            int col = next_col, ignored_row = 0;
            if (pugi::xml_attribute ref = attribute(c, "r")) {
                switch (parse_cell_ref(ref.value(), ignored_row, col)) {
                case RefStatus::Ok: break;
                case RefStatus::OutOfRange:
                    fail_too_large(part_, std::string("单元格 ") + ref.value() + " 超出 1048576 行 16384 列的范围");
                case RefStatus::Malformed: fail_damaged(part_, std::string("单元格地址无效：") + ref.value());
                }
            }
            if (col > sheet::kMaxCols) fail_too_large(part_, "列号超过 16384");
            next_col = col + 1;
            sheet::Value v = value(c, rn, col);
            sheet::StyleId s = style(integer_attr(c, "s", 0));
            context_.places->at(target_row(), col, part_) = sheet::Cell{std::move(v), s};
        }
        if (target) width_ = std::max<std::size_t>(target->cells.size(), 1);
    }

    sheet::StyleId style(long long xf) const {
        const auto& ids = *context_.styles;
        if (xf < 0 || std::size_t(xf) >= ids.size()) return sheet::kNormalStyle;
        return ids[std::size_t(xf)];
    }

    sheet::Value value(pugi::xml_node c, int r, int col) const {
        std::string_view type = attribute(c, "t").value();
        if (type == "inlineStr") {
            std::string text;
            pugi::xml_node is_node = child(c, "is");
            for (pugi::xml_node part = is_node.first_child(); part; part = part.next_sibling()) {
                if (is(part, "t")) text += part.child_value();
                else if (is(part, "r")) text += child(part, "t").child_value();
            }
            return decode_escapes(text);
        }
        pugi::xml_node v = child(c, "v");
        if (!v) return sheet::Empty{};
        const char* text = v.child_value();
        if (type.empty() || type == "n") {
            if (!*text) return sheet::Empty{};
            bool ok = false;
            double d = parse_double(text, ok);
            if (!ok) fail_damaged(where(r, col), std::string("数值无效：") + text);
            return d;
        }
        if (type == "s") {
            bool ok = false;
            double d = parse_double(text, ok);
            const auto& strings = *context_.strings;
            if (!ok || d < 0 || d >= double(strings.size()))
                fail_damaged(where(r, col), "共享字符串编号超出范围");
            return strings[std::size_t(d)];
        }
        if (type == "str") return decode_escapes(text);
        if (type == "b") {
            std::string_view b = text;
            return b == "1" || b == "true" || b == "TRUE";
        }
        if (type == "e") return sheet::error_from_text(text).value_or(sheet::ErrorCode::NA);
        if (type == "d") {
            if (auto serial = serial_from_iso(text, context_.date1904)) return *serial;
            return std::string(text);
        }
        fail_damaged(where(r, col), "未知的单元格类型 " + std::string(type));
    }

    const std::string& part_;
    const SheetContext& context_;
    Sheet& sheet_;
    long long next_row_ = 1;
    std::size_t width_ = 1;
};

void read_columns(pugi::xml_node cols, const std::string& part, const SheetContext& context, Sheet& sheet) {
    std::size_t n = 0, assigned = 0;
    for (pugi::xml_node col = cols.first_child(); col; col = col.next_sibling()) {
        if (col.type() != pugi::node_element || !is(col, "col")) continue;
        if (++n > kMaxColumnElements) fail_damaged(part, "列设置过多");
        long long first = integer_attr(col, "min", 0), last = integer_attr(col, "max", first);
        if (first < 1 || last < first) continue;
        if (first > sheet::kMaxCols) continue;
        last = std::min<long long>(last, sheet::kMaxCols);
        bool custom = bool_attr(col, "customWidth");
        bool hidden = bool_attr(col, "hidden");
        long long xf = integer_attr(col, "style", 0);
        sheet::StyleId style = xf > 0 && std::size_t(xf) < context.styles->size() ? (*context.styles)[std::size_t(xf)]
                                                                                  : sheet::kInheritStyle;
        std::optional<double> width;
        if (pugi::xml_attribute w = attribute(col, "width")) {
            double chars = character_width(number_attr(col, "width", 0));
            (void)w;
            if (custom || std::fabs(chars - sheet.default_column_width()) > 0.005) width = std::min(chars, 255.0);
        }
        // A range to the sheet's edge that changes nothing (LibreOffice writes them) is left out.
        if (!width && !hidden && style == sheet::kInheritStyle) continue;
        // Ranges that overlap again and again would cost time without end.
        assigned += std::size_t(last - first + 1);
        if (assigned > 4 * std::size_t(sheet::kMaxCols)) fail_damaged(part, "列设置重叠过多");
        for (long long c = first; c <= last; ++c) {
            sheet::Column& target = context.places->column(sheet, int(c), part);
            if (width) target.width = width;
            if (hidden) target.hidden = true;
            if (style != sheet::kInheritStyle) target.style = style;
        }
    }
}

void read_page_setup(pugi::xml_node root, Sheet& sheet) {
    sheet::PageSetup& p = sheet.page_setup();
    if (pugi::xml_node fit = child(child(root, "sheetPr"), "pageSetUpPr")) p.fit_to_page = bool_attr(fit, "fitToPage");
    if (pugi::xml_node o = child(root, "printOptions")) {
        p.center_horizontally = bool_attr(o, "horizontalCentered");
        p.center_vertically = bool_attr(o, "verticalCentered");
    }
    if (pugi::xml_node m = child(root, "pageMargins")) {
        auto margin = [&](const char* name, double& into) {
            double v = number_attr(m, name, into);
            if (v >= 0 && v < 50) into = v;
        };
        margin("left", p.left), margin("right", p.right), margin("top", p.top);
        margin("bottom", p.bottom), margin("header", p.header), margin("footer", p.footer);
    }
    if (pugi::xml_node s = child(root, "pageSetup")) {
        long long paper = integer_attr(s, "paperSize", p.paper_size);
        if (paper >= 1 && paper <= 255) p.paper_size = int(paper);
        if (std::string_view(attribute(s, "orientation").value()) == "landscape")
            p.orientation = sheet::Orientation::Landscape;
        long long scale = integer_attr(s, "scale", 100);
        if (scale >= 10 && scale <= 400) p.zoom = int(scale);
        long long wide = integer_attr(s, "fitToWidth", 1), tall = integer_attr(s, "fitToHeight", 1);
        if (wide >= 0 && wide <= 32767) p.fit_wide = int(wide);
        if (tall >= 0 && tall <= 32767) p.fit_tall = int(tall);
    }
    if (pugi::xml_node hf = child(root, "headerFooter")) {
        auto header = sheet::split_header_footer(decode_escapes(child(hf, "oddHeader").child_value()));
        auto footer = sheet::split_header_footer(decode_escapes(child(hf, "oddFooter").child_value()));
        p.header_left = header.left, p.header_center = header.center, p.header_right = header.right;
        p.footer_left = footer.left, p.footer_center = footer.center, p.footer_right = footer.right;
    }
}

void read_merges(pugi::xml_node merges, const std::string& part, Sheet& sheet) {
    std::size_t n = 0;
    for (pugi::xml_node m = merges.first_child(); m; m = m.next_sibling()) {
        if (m.type() != pugi::node_element || !is(m, "mergeCell")) continue;
        if (++n > kMaxMerges) fail_too_large(part, "合并单元格超过 32768 处");
        std::string_view ref = attribute(m, "ref").value();
        std::size_t colon = ref.find(':');
        int r1, c1, r2, c2;
        if (colon == std::string_view::npos || parse_cell_ref(ref.substr(0, colon), r1, c1) != RefStatus::Ok ||
            parse_cell_ref(ref.substr(colon + 1), r2, c2) != RefStatus::Ok)
            fail_damaged(part, "合并区域无效：" + std::string(ref));
        sheet.merge({std::min(r1, r2), std::min(c1, c2), std::max(r1, r2), std::max(c1, c2)});
    }
}

}  // namespace

bool read_worksheet(PackageReader& package, const std::string& part, const SheetContext& context, Sheet& sheet) {
    SheetDataReader reader(part, context, sheet);
    ElementRuns rows("sheetData", "row", part, [&](char* text, std::size_t size) {
        pugi::xml_document run;
        load_xml_fragment(run, text, size, part);
        reader.rows(run);
    });
    bool found = package.read_in_pieces(part, [&](std::string_view piece) {
        context.places->allow(piece.size());
        rows.feed(piece);
    });
    if (!found) return false;

    // Everything but the cells, as one small document.
    std::string rest = rows.finish();
    pugi::xml_document doc;
    load_xml(doc, rest, part);
    pugi::xml_node root = doc.document_element();
    if (!is(root, "worksheet")) fail_damaged(part, "不是工作表");
    if (pugi::xml_node format = child(root, "sheetFormatPr")) {
        double w = number_attr(format, "defaultColWidth", 0);
        if (w > 0 && w <= 255) sheet.set_default_column_width(character_width(w));
    }
    read_columns(child(root, "cols"), part, context, sheet);
    read_merges(child(root, "mergeCells"), part, sheet);
    read_page_setup(root, sheet);
    return true;
}

}  // namespace xlsx
