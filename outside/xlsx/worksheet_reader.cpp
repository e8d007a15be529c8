/*
 * Reads one worksheet part into a Sheet while the package delivers it in pieces. ElementRuns
 * separates whole rows from the rest: runs of rows go to SheetDataReader as they arrive, and the
 * remainder is parsed at the end as a small document for widths, merges and page setup. Rows are
 * read either by a fast scanner or through a DOM, and both paths meet in begin_row, column_of,
 * cell and end_row, so the rules for placing and converting cells exist once. The next row number
 * and the last row's width carry over from run to run.
 */
#include <charconv>
#include <cmath>
#include <cstring>

#include "outside/reading/cell_places.h"
#include "cell_ref.h"
#include "element_runs.h"
#include "outside/reading/read_error.h"
#include "outside/sheet/error.h"
#include "outside/sheet/header_footer.h"
#include "ooxml_text.h"
#include "outside/sheet/serial_date.h"
#include "outside/sheet/units.h"
#include "worksheet_part.h"
#include "outside/reading/xml_read.h"
#include "xml_scan.h"

namespace xlsx {

using reading::load_xml_fragment, reading::load_xml, reading::is, reading::child,
    reading::attribute, reading::bool_attr, reading::number_attr, reading::integer_attr,
    reading::bool_value, reading::number_value, reading::integer_value, reading::plain_digits,
    reading::damaged, reading::too_large;
using sheet::character_width, sheet::serial_from_iso;

namespace {

using sheet::Sheet;

// Each merge is checked against the others (Sheet::merge), so their number is bounded.
constexpr std::size_t kMaxMerges = 32768;
// One col element per column is the most a sheet can need, as further ones could just repeat a
// column.
constexpr std::size_t kMaxColumnElements = sheet::kMaxCols;
// Plain decimals as writers put them ("12", "-3.5"): up to 15 digits make an integer that a
// double holds exactly, and one division by an exact power of ten rounds as from_chars does.
bool plain_decimal(std::string_view v, double& d) {
    static constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::size_t i = 0;
    const bool negative = !v.empty() && v[0] == '-';
    if (negative) i = 1;
    std::uint64_t digits = 0;
    int count = 0, decimals = -1;
    for (; i < v.size(); ++i) {
        const char c = v[i];
        if (c >= '0' && c <= '9') {
            // Leading zeros count as digits too. The largest integer let through, 999999999999999,
            // lies below 2^53, so the conversion to double is exact.
            if (++count > 15) return false;
            digits = digits * 10 + std::uint64_t(c - '0');
            if (decimals >= 0) ++decimals;
        } else if (c == '.' && decimals < 0) {
            decimals = 0;
        } else {
            return false;
        }
    }
    // Refuses text without a digit and a trailing point as in "12.", leaving the verdict to
    // from_chars. The output d is untouched whenever the function returns false.
    if (count == 0 || decimals == 0) return false;
    // For "-3.5", digits is 35 and decimals 1, so 35 / 10 gives 3.5, negated below. ".5" passes as
    // 5 / 10.
    d = double(digits) / kTens[decimals < 0 ? 0 : decimals];
    if (negative) d = -d;
    return true;
}

// Tries plain_decimal first, then from_chars on the trimmed text, which also handles exponents
// such as "1E3". The result means something only when ok is true.
double parse_double(std::string_view v, bool& ok) {
    double d = 0;
    if (plain_decimal(v, d)) {
        ok = true;
        return d;
    }
    while (!v.empty() && (v.front() == ' ' || v.front() == '\n' || v.front() == '\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\n' || v.back() == '\t')) v.remove_suffix(1);
    // from_chars does not accept a leading plus sign.
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    auto r = std::from_chars(v.data(), v.data() + v.size(), d);
    // The whole text must be consumed, so "12abc" fails, and isfinite turns away "inf" and "nan",
    // which from_chars would accept.
    ok = r.ec == std::errc() && r.ptr == v.data() + v.size() && std::isfinite(d);
    return d;
}

// A row's and a cell's attributes as text, whether a DOM or the scanner read them; an absent one
// is a null view.
struct RowTag {
    // These are views into the DOM or the run's text, so they last no longer than the run being
    // read.
    std::string_view r, s, ht, custom_height, hidden, custom_format;
};
struct CellTag {
    std::string_view r, s, t;
};
// Absent and empty differ by the pointer alone: a default view has null data, while an attribute
// written as "" has a real address and size 0. Code that builds an empty text has to keep its
// pointer non-null.
bool present(std::string_view v) { return v.data() != nullptr; }
std::string_view text_of(pugi::xml_node n, const char* local) {
    pugi::xml_attribute a = attribute(n, local);
    return a ? std::string_view(a.value()) : std::string_view();
}

// What a cell holds besides its attributes: the text of its first <v> (absent: null), and for an
// inline string the text of its <is> joined (null when it has none).
struct CellContent {
    // Both views may point into buffers that are reused for the next cell, so a cell has to be
    // stored before the next one is read.
    std::string_view v;
    std::string_view inline_text;
};

// One reader serves all runs of a sheet, because a row without a number continues from the run
// before. It keeps references to the part name, context and sheet, which must outlive it.
class SheetDataReader {
public:
    SheetDataReader(const std::string& part, const SheetContext& context, Sheet& sheet)
        : part_(part), context_(context), sheet_(sheet) {}

    void rows(pugi::xml_node parent) {
        for (pugi::xml_node row = parent.first_child(); row; row = row.next_sibling())
            if (row.type() == pugi::node_element && is(row, "row")) this->row(row);
    }

    // A run of whole rows read by the scanner. Where it refuses, or finds the file at fault,
    // the DOM reads the whole run again, placing the same cells over those placed: what it reads
    // and the errors it reports are the DOM's alone.
    void scan(char* text, std::size_t size) {
        // The scanner goes first and takes the text as const, so after a refusal the DOM parser
        // gets the run as it arrived; load_xml_fragment takes it writable.
        if (XmlScan::can_scan(text + size) && scanned(text, size)) return;
        pugi::xml_document run;
        load_xml_fragment(run, text, size, part_);
        rows(run);
    }

private:
    // State of the row being read. target stays null until there is something to store, so an
    // empty row without settings of its own creates no Row. next_col is the column of a cell that
    // carries no reference.
    struct RowState {
        int r;
        int next_col = 1;
        sheet::Row* target = nullptr;
    };

    std::string where(int r, int c) const {
        std::string w = part_ + " ";
        append_cell_ref(w, r, c);
        return w;
    }

    // The DOM counterpart of scan_row. A change in which elements count must be made in both, or a
    // sheet would read differently depending on the path its runs took.
    void row(pugi::xml_node row) {
        RowState state = begin_row({text_of(row, "r"), text_of(row, "s"), text_of(row, "ht"), text_of(row, "customHeight"),
                                    text_of(row, "hidden"), text_of(row, "customFormat")});
        for (pugi::xml_node c = row.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element || !is(c, "c")) continue;
            CellTag cell_tag{text_of(c, "r"), text_of(c, "s"), text_of(c, "t")};
            const int col = column_of(state, cell_tag);
            // Tested after column_of, so that skipped cells still advance next_col. The value of a
            // skipped cell is not converted, so a bad number in a filtered column raises no error.
            if (!context_.columns->keeps(col)) continue;
            CellContent content;
            std::string text;
            if (cell_tag.t == "inlineStr") {
                pugi::xml_node is_node = child(c, "is");
                for (pugi::xml_node part = is_node.first_child(); part; part = part.next_sibling()) {
                    // Joins plain t elements and the t of each formatted run: runs "ab" and "c"
                    // give "abc". Other children, such as phonetic text, are left out.
                    if (is(part, "t")) text += part.child_value();
                    else if (is(part, "r")) text += child(part, "t").child_value();
                }
                // Points into the local text, which lives until cell() has stored the value.
                content.inline_text = text;
            } else if (pugi::xml_node v = child(c, "v")) {
                content.v = v.child_value();
            }
            cell(state, col, cell_tag, content);
        }
        end_row(state);
    }

    // True when the scanner read the whole run; else the reader is as it was before the run.
    bool scanned(const char* text, std::size_t size) {
        const long long next_row = next_row_;
        const std::size_t width = width_;
        try {
            XmlScan scan(text, text + size);
            for (;;) {
                scan.skip_blanks();
                if (scan.at_end()) return true;
                if (!scan_row(scan)) break;
            }
        } catch (const sheet::WorkbookError&) {
        }
        // Rows without a number depend on this. If the run began at row 101 and the scanner
        // stopped after 40 rows, the second reading would otherwise number them from 141.
        next_row_ = next_row, width_ = width;
        return false;
    }

    // <row ...> up to its </row>, or false where the scanner refuses.
    bool scan_row(XmlScan& scan) {
        ScanTag row;
        if (!scan.start_tag(row) || !named(row.local, "row")) return false;
        RowState state = begin_row({row.attribute("r"), row.attribute("s"), row.attribute("ht"),
                                    row.attribute("customHeight"), row.attribute("hidden"), row.attribute("customFormat")});
        // A self-closed row has neither cells nor an end tag to look for.
        if (!row.empty) {
            ScanTag c, inner;
            for (;;) {
                scan.skip_blanks();
                if (scan.at_end_tag()) {
                    if (!scan.end_tag(row.name)) return false;
                    break;
                }
                CellTag cell_tag;
                std::string_view name = "c";
                bool empty = false;
                // cell_start handles the common form of the tag. When it declines, start_tag reads
                // the same tag in full, and name then takes the tag's own name, prefix included,
                // so that the end tag can be matched.
                if (!scan.cell_start(cell_tag.r, cell_tag.s, cell_tag.t, empty)) {
                    if (!scan.start_tag(c) || !named(c.local, "c")) return false;
                    cell_tag = {c.attribute("r"), c.attribute("s"), c.attribute("t")};
                    name = c.name;
                    empty = c.empty;
                }
                // Taken for filtered cells too, as the cells after them may have no reference.
                const int col = column_of(state, cell_tag);
                CellContent content;
                const bool inline_string = named(cell_tag.t, "inlineStr");
                bool have_v = false, have_is = false;
                if (!empty) {
                    for (;;) {
                        scan.skip_blanks();
                        if (scan.at_end_tag()) {
                            if (!scan.end_tag(name)) return false;
                            break;
                        }
                        // Again a short way for the common form, with the general one below. Once
                        // a v has been taken, a further one ends up in skip_element, which matches
                        // the DOM path's use of the first v.
                        if (!have_v && scan.value_element(scratch_, content.v)) {
                            have_v = true;
                            continue;
                        }
                        if (!scan.start_tag(inner)) return false;
                        if (named(inner.local, "v") && !have_v) {
                            // The scratch holds only a text with entities; an inline string
                            // keeps its own.
                            if (!scan.text_element(inner, scratch_, content.v)) return false;
                            // An empty v must not look like an absent one: with type "str" the
                            // first gives an empty text, the second an empty cell. The scratch
                            // buffer's address with length 0 makes the view present.
                            if (!present(content.v)) content.v = std::string_view(scratch_.data(), 0);
                            have_v = true;
                        } else if (inline_string && named(inner.local, "is") && !have_is) {
                            if (!scan.string_item(inner, inline_)) return false;
                            content.inline_text = inline_;
                            have_is = true;
                        } else if (!scan.skip_element(inner)) {
                            return false;
                        }
                    }
                }
                // The filter comes after the content here, because the scanner has to move past
                // the cell's content in either case.
                if (context_.columns->keeps(col)) cell(state, col, cell_tag, content);
            }
        }
        end_row(state);
        return true;
    }

    // Settles the row number and stores the row's own settings. The number is the r attribute or,
    // without one, the row after the last; numbers need not ascend. It is range-checked before it
    // is narrowed to int.
    RowState begin_row(const RowTag& tag) {
        long long r = present(tag.r) ? integer_value(tag.r, next_row_) : next_row_;
        if (r < 1) damaged(part_, "行号无效");
        if (r > sheet::kMaxRows) too_large(part_, "行号 " + std::to_string(r) + " 超过 1048576");
        next_row_ = r + 1;
        RowState state{int(r)};
        if (present(tag.custom_height) && bool_value(tag.custom_height)) {
            double ht = present(tag.ht) ? number_value(tag.ht, -1) : -1;
            // A height is stored only with customHeight set and within 0 to 409.5 points: 24 is
            // kept, while 500 is ignored, as is a missing ht, which becomes -1.
            if (ht >= 0 && ht <= 409.5) {
                sheet::Row& row = target_row(state);
                row.height = ht;
                row.custom_height = true;  // a height Excel keeps instead of fitting the row
            }
        }
        if (present(tag.hidden) && bool_value(tag.hidden)) target_row(state).hidden = true;
        // The row's s counts only together with customFormat; without that flag the row keeps its
        // default style.
        if (present(tag.custom_format) && bool_value(tag.custom_format) && present(tag.s))
            target_row(state).style = style(integer_value(tag.s, 0));
        return state;
    }

    // Looks the row up or creates it on first need and remembers it in the state, so the cells of
    // a row share one lookup.
    sheet::Row& target_row(RowState& state) {
        if (!state.target) {
            state.target = &context_.places->row(sheet_, state.r, part_);
            // Rows are mostly as wide as the last one; capped, as the cell budget counts only cells.
            state.target->cells.reserve(std::min<std::size_t>(width_, 64));
        }
        return *state.target;
    }

    // The cell's column: its reference, or the one after the row's last cell.
    int column_of(RowState& state, const CellTag& tag) const {
        // The row part of a reference is parsed but not used: a cell belongs to the row element
        // around it.
        int col = state.next_col, ignored_row = 0;
        if (present(tag.r)) {
            // The two error cases have no break, as too_large and damaged do not return.
            switch (parse_cell_ref(tag.r, ignored_row, col)) {
            case RefStatus::Ok: break;
            case RefStatus::OutOfRange:
                too_large(part_, "单元格 " + std::string(tag.r) + " 超出 1048576 行 16384 列的范围");
            case RefStatus::Malformed: damaged(part_, "单元格地址无效：" + std::string(tag.r));
            }
        }
        // Catches a cell without a reference after column 16384, where next_col has become 16385.
        if (col > sheet::kMaxCols) too_large(part_, "列号超过 16384");
        state.next_col = col + 1;
        return col;
    }

    // The value is converted before target_row is called, so a value that raises an error creates
    // no row. A cell with just a style is stored too, holding Empty.
    void cell(RowState& state, int col, const CellTag& tag, const CellContent& content) {
        sheet::Value v = value(tag.t, content, state.r, col);
        sheet::StyleId s = style(present(tag.s) ? integer_value(tag.s, 0) : 0);
        context_.places->at(target_row(state), col, part_) = sheet::Cell{std::move(v), s};
    }

    // Remembers the row's cell count as a guess for the next reservation. Rows that stored nothing
    // leave the guess alone, and it stays at least 1.
    void end_row(const RowState& state) {
        if (state.target) width_ = std::max<std::size_t>(state.target->cells.size(), 1);
    }

    // Maps an xf index to its StyleId. An index outside the table gives Normal rather than an
    // error.
    sheet::StyleId style(long long xf) const {
        const auto& ids = *context_.styles;
        if (xf < 0 || std::size_t(xf) >= ids.size()) return sheet::kNormalStyle;
        return ids[std::size_t(xf)];
    }

    sheet::Value value(std::string_view type, const CellContent& content, int r, int col) const {
        // Decided before the test for v, since an inline string has its text elsewhere and would
        // otherwise come out empty.
        if (type == "inlineStr") return decode_escapes(content.inline_text);
        if (!present(content.v)) return sheet::Empty{};
        const std::string_view text = content.v;
        if (type.empty() || type == "n") {
            // A numeric cell with an empty v is an empty cell, not a damaged one.
            if (text.empty()) return sheet::Empty{};
            bool ok = false;
            double d = parse_double(text, ok);
            if (!ok) damaged(where(r, col), "数值无效：" + std::string(text));
            return d;
        }
        if (type == "s") {
            const auto& strings = *context_.strings;
            long long index = 0;
            // The usual case, digits alone. Anything else takes the slower way through
            // parse_double, which also admits forms such as "5.0" or an index with blanks around
            // it.
            if (plain_digits(text, index) && std::size_t(index) < strings.size()) return strings[std::size_t(index)];
            bool ok = false;
            double d = parse_double(text, ok);
            // The range is tested on the double, before the cast to an index, because casting a
            // negative or oversized double is undefined.
            if (!ok || d < 0 || d >= double(strings.size())) damaged(where(r, col), "共享字符串编号超出范围");
            return strings[std::size_t(d)];
        }
        if (type == "str") return decode_escapes(text);
        if (type == "b") return text == "1" || text == "true" || text == "TRUE";
        // An error text that is not recognised becomes NA, so the cell still reads as an error.
        if (type == "e") return sheet::error_from_text(text).value_or(sheet::ErrorCode::NA);
        if (type == "d") {
            if (auto serial = serial_from_iso(text, context_.date1904)) return *serial;
            // A date that cannot be converted is kept as its text instead of failing the whole
            // file.
            return std::string(text);
        }
        damaged(where(r, col), "未知的单元格类型 " + std::string(type));
    }

    const std::string& part_;
    const SheetContext& context_;
    Sheet& sheet_;
    // The row number for a row without one; lasts across runs and is restored when a scan is given
    // up.
    long long next_row_ = 1;
    std::size_t width_ = 1;
    std::string scratch_, inline_;  // the scanner's decoded texts, kept for their capacity
};

// Applies widths, hidden flags and styles of col ranges. Ranges with a missing or reversed start
// are skipped, and those reaching past the last column are cut there. Too many elements or too
// much overlap count as damage.
void read_columns(pugi::xml_node cols, const std::string& part, const SheetContext& context, Sheet& sheet) {
    std::size_t n = 0, assigned = 0;
    for (pugi::xml_node col = cols.first_child(); col; col = col.next_sibling()) {
        if (col.type() != pugi::node_element || !is(col, "col")) continue;
        if (++n > kMaxColumnElements) damaged(part, "列设置过多");
        // Without max the range is the single column min; without min it starts at 0 and is
        // skipped.
        long long first = integer_attr(col, "min", 0), last = integer_attr(col, "max", first);
        if (first < 1 || last < first) continue;
        if (first > sheet::kMaxCols) continue;
        last = std::min<long long>(last, sheet::kMaxCols);
        bool custom = bool_attr(col, "customWidth");
        bool hidden = bool_attr(col, "hidden");
        long long xf = integer_attr(col, "style", 0);
        // Index 0 is treated like an absent style, and so is one outside the table: the column
        // then has no style of its own.
        sheet::StyleId style = xf > 0 && std::size_t(xf) < context.styles->size() ? (*context.styles)[std::size_t(xf)]
                                                                                  : sheet::kInheritStyle;
        std::optional<double> width;
        if (pugi::xml_attribute w = attribute(col, "width")) {
            double chars = character_width(number_attr(col, "width", 0));
            (void)w;
            // A width not marked custom is kept only if it differs from the sheet's default by
            // more than 0.005; with a default of 8.43, a width of 8.433 is dropped. The default
            // must therefore be set before this runs.
            if (custom || std::fabs(chars - sheet.default_column_width()) > 0.005) width = std::min(chars, 255.0);
        }
        // A range to the sheet's edge that changes nothing (LibreOffice writes them) is left out.
        if (!width && !hidden && style == sheet::kInheritStyle) continue;
        // Ranges that overlap again and again would cost time without end.
        assigned += std::size_t(last - first + 1);
        // Four ranges over all 16384 columns, 65536 assignments, still pass; one column more is
        // refused.
        if (assigned > 4 * std::size_t(sheet::kMaxCols)) damaged(part, "列设置重叠过多");
        for (long long c = first; c <= last; ++c) {
            sheet::Column& target = context.places->column(sheet, int(c), part);
            // Only what a range states is written, so overlapping ranges combine: one may give the
            // width and another hide the column. Where both state the same thing, the later wins.
            if (width) target.width = width;
            if (hidden) target.hidden = true;
            if (style != sheet::kInheritStyle) target.style = style;
        }
    }
}

// Overwrites just what the part states with acceptable values; everything else keeps the defaults
// already in the sheet's PageSetup.
void read_page_setup(pugi::xml_node root, Sheet& sheet) {
    sheet::PageSetup& p = sheet.page_setup();
    if (pugi::xml_node fit = child(child(root, "sheetPr"), "pageSetUpPr")) p.fit_to_page = bool_attr(fit, "fitToPage");
    if (pugi::xml_node o = child(root, "printOptions")) {
        p.center_horizontally = bool_attr(o, "horizontalCentered");
        p.center_vertically = bool_attr(o, "verticalCentered");
    }
    if (pugi::xml_node m = child(root, "pageMargins")) {
        auto margin = [&](const char* name, double& into) {
            // The current value serves as the default, so a missing margin changes nothing, nor
            // does one outside 0 up to 50.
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
        // Zero is let through for both counts; in the format it leaves the number of pages in that
        // direction open.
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

// Merges the listed ranges. A reference without a colon or with an unreadable corner is an error,
// not skipped.
void read_merges(pugi::xml_node merges, const std::string& part, Sheet& sheet) {
    std::size_t n = 0;
    for (pugi::xml_node m = merges.first_child(); m; m = m.next_sibling()) {
        if (m.type() != pugi::node_element || !is(m, "mergeCell")) continue;
        if (++n > kMaxMerges) too_large(part, "合并单元格超过 32768 处");
        std::string_view ref = attribute(m, "ref").value();
        std::size_t colon = ref.find(':');
        int r1, c1, r2, c2;
        if (colon == std::string_view::npos || parse_cell_ref(ref.substr(0, colon), r1, c1) != RefStatus::Ok ||
            parse_cell_ref(ref.substr(colon + 1), r2, c2) != RefStatus::Ok)
            damaged(part, "合并区域无效：" + std::string(ref));
        // The corners may come in any order: "D5:B2" becomes rows 2 to 5 and columns 2 to 4.
        sheet.merge({std::min(r1, r2), std::min(c1, c2), std::max(r1, r2), std::max(c1, c2)});
    }
}


// The last row that <dimension ref="A1:J20002"> states, from the text before <sheetData>, or 0.
int dimension_rows(const std::string& before) {
    for (std::size_t at = before.find("dimension"); at != std::string::npos; at = before.find("dimension", at + 1)) {
        // Steps back over a possible namespace prefix to the opening bracket. It stops at a blank
        // or a closing bracket, so the word inside an attribute or a text is not taken for the
        // element.
        std::size_t lt = at;
        while (lt > 0 && before[lt - 1] != '<' && before[lt - 1] != '>' && before[lt - 1] != ' ') --lt;
        if (lt == 0 || before[lt - 1] != '<') continue;
        XmlScan scan(before.data() + lt - 1, before.data() + before.size());
        ScanTag tag;
        if (!XmlScan::can_scan(before.data() + before.size()) || !scan.start_tag(tag) || !named(tag.local, "dimension"))
            continue;
        std::string_view ref = tag.attribute("ref");
        int row = 0, col = 0;
        // Takes the corner after the colon, so "A1:J20002" gives 20002, or the whole reference
        // when there is none, so "A1" gives 1.
        if (parse_cell_ref(ref.substr(ref.find(':') == std::string_view::npos ? 0 : ref.find(':') + 1), row, col) ==
            RefStatus::Ok)
            return row;
    }
    return 0;
}

}  // namespace

// Cells are stored while the part is still arriving; columns, merges and page setup follow once it
// has ended. An error midway therefore leaves a partly filled sheet.
bool read_worksheet(PackageReader& package, const std::string& part, const SheetContext& context, Sheet& sheet) {
    SheetDataReader reader(part, context, sheet);
    const bool scan = scanning();
    std::size_t read_bytes = 0;
    bool reserved = false;
    // The callback uses rows itself, which works because it is called during feed, after the
    // object has been constructed.
    ElementRuns rows("sheetData", "row", part, [&](char* text, std::size_t size) {
        if (!reserved) {
            // Room for the rows the sheet states it has, at once rather than growing row by
            // row; never more than the text read so far could hold (a row takes a dozen bytes),
            // so that a false statement costs no more memory than the text itself.
            reserved = true;
            // If the sheet states 1,000,000 rows but 120,000 bytes have been read, room is made
            // for 10,000.
            sheet.reserve_rows(int(std::min<std::size_t>(std::size_t(dimension_rows(rows.before())), read_bytes / 12)));
        }
        if (scan) return reader.scan(text, size);
        pugi::xml_document run;
        load_xml_fragment(run, text, size, part);
        reader.rows(run);
    });
    bool found = package.read_in_pieces(part, [&](std::string_view piece) {
        // Both counts are raised before feed, because feeding may already place cells and make the
        // reservation from them.
        read_bytes += piece.size();
        context.places->allow(piece.size());
        rows.feed(piece);
    });
    if (!found) return false;

    // Everything but the cells, as one small document.
    std::string rest = rows.finish();
    pugi::xml_document doc;
    load_xml(doc, rest, part);
    pugi::xml_node root = doc.document_element();
    if (!is(root, "worksheet")) damaged(part, "不是工作表");
    if (pugi::xml_node format = child(root, "sheetFormatPr")) {
        double w = number_attr(format, "defaultColWidth", 0);
        // Must come before read_columns, which compares widths with this default. A value outside
        // 0 to 255 leaves the sheet's default as it is.
        if (w > 0 && w <= 255) sheet.set_default_column_width(character_width(w));
    }
    read_columns(child(root, "cols"), part, context, sheet);
    read_merges(child(root, "mergeCells"), part, sheet);
    read_page_setup(root, sheet);
    return true;
}

}  // namespace xlsx
