// The first <table> of an HTML export, read as Excel reads such a file: cells in rows, colspan
// and rowspan as merges, <br> as a line break, number-like cells as numbers unless the cell's
// mso-number-format (inline or through its CSS class) or x:str says text.
#include <algorithm>
#include <charconv>
#include <set>

#include "outside/reading/cell_places.h"
#include "outside/reading/hex_colour.h"
#include "outside/reading/read_error.h"
#include "outside/open/html_tokens.h"
#include "outside/sheet/value.h"
#include "outside/text/charset.h"
#include "outside/open/open.h"

namespace workbook_io {
using reading::CellPlaces, reading::not_a_workbook, reading::too_large, reading::parse_hex_colour;

namespace {

constexpr std::string_view kWhere = "网页表格";
constexpr std::size_t kMaxMerges = 32768;  // each is checked against the others

// mso-number-format:"\@" (also '@', "\\@" and "Text") marks text cells in Excel's own exports.
bool text_format_in(std::string_view css) {
    // Quotes, backslashes and blanks are removed before comparing, so "\@" with its quotes becomes
    // @, while "0\.00" becomes 0.00 and is no text format. A declaration without ; or } runs to
    // the end of the string.
    std::size_t at = css.find("mso-number-format");
    while (at != std::string_view::npos) {
        std::size_t colon = css.find(':', at);
        if (colon == std::string_view::npos) return false;
        std::size_t end = css.find_first_of(";}", colon);
        std::string value;
        for (char c : css.substr(colon + 1, end == std::string_view::npos ? std::string_view::npos : end - colon - 1))
            if (c != '"' && c != '\'' && c != '\\' && c != ' ') value += c;
        if (value == "@" || value == "Text") return true;
        // A later declaration in the same string may still say text; going on from the colon moves
        // the search past the one just read.
        at = css.find("mso-number-format", colon);
    }
    return false;
}

// Class names whose CSS rule sets a text format: ".xl24 {mso-number-format:"\@";}".
void text_classes_in(std::string_view css, std::set<std::string>& out) {
    std::size_t at = 0;
    while (at < css.size()) {
        std::size_t open = css.find('{', at);
        if (open == std::string_view::npos) return;
        std::size_t close = css.find('}', open);
        if (close == std::string_view::npos) close = css.size();
        if (text_format_in(css.substr(open, close - open))) {
            // Everything between the previous rule's end and this brace. In ".xl24, td.xl25" each
            // dot starts a class name, so both xl24 and xl25 are taken.
            std::string_view selectors = css.substr(at, open - at);
            for (std::size_t dot = selectors.find('.'); dot != std::string_view::npos; dot = selectors.find('.', dot + 1)) {
                std::size_t end = dot + 1;
                while (end < selectors.size() && (std::isalnum(static_cast<unsigned char>(selectors[end])) ||
                                                  selectors[end] == '-' || selectors[end] == '_'))
                    ++end;
                if (end > dot + 1) out.insert(std::string(selectors.substr(dot + 1, end - dot - 1)));
            }
        }
        at = close + 1;
    }
}

std::optional<sheet::Rgb> css_background(std::string_view css) {
    // The longer key comes first because a search for "background" would find "background-color"
    // as well.
    for (std::string_view key : {"background-color", "background"}) {
        std::size_t at = css.find(key);
        if (at == std::string_view::npos) continue;
        std::size_t hash = css.find('#', at);
        std::size_t end = css.find(';', at);
        // The # must come before the declaration's end, or it belongs to a later property; with no
        // semicolon, end is npos and larger than any place. Seven characters are "#" and six
        // digits.
        if (hash != std::string_view::npos && hash < end) return parse_hex_colour(css.substr(hash, 7));
    }
    return std::nullopt;
}

// Whitespace runs become one blank, as a browser shows them; blanks at line ends are dropped.
std::string tidy(const std::string& raw) {
    // A blank is only noted when seen and is written once another character follows, so none is
    // left at the start or end of a line. "  a \n b", a forced break and " c " become "a b", a
    // line break and "c". Breaks at the end are dropped, those at the start stay.
    std::string out;
    bool pending_space = false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        // take() puts this byte in for tags that break the line; a newline in the page's source is
        // mere whitespace, so the two must stay distinct until here.
        if (c == '\x01') {  // a forced line break (<br>)
            out += '\n';
            pending_space = false;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
            pending_space = true;
            continue;
        }
        if (raw.compare(i, 2, "\xC2\xA0") == 0) {  // &nbsp;
            pending_space = true;
            ++i;
            continue;
        }
        if (pending_space && !out.empty() && out.back() != '\n') out += ' ';
        pending_space = false;
        out += c;
    }
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

// A cell between its start tag and whatever ends it. The text is gathered raw, because it arrives
// in several tokens and blanks can only be judged across all of them.
struct PendingCell {
    std::string raw;
    bool header = false, bold = false, text_format = false;
    std::optional<std::string> number_attr;  // x:num
    std::optional<sheet::Rgb> fill;
    sheet::HAlign halign = sheet::HAlign::General;
    int colspan = 1, rowspan = 1;
};

// Turns the token stream into cells of one sheet. take() opens and fills cell_, finish_cell()
// places it at row_ and col_, and finish_row() moves down. Ends are implied: a new cell or row
// closes the one before, so pages that leave out </td> or </tr> are read the same way.
class TableBuilder {
public:
    TableBuilder(sheet::Workbook& wb, sheet::Sheet& s, std::size_t input_bytes) : wb_(wb), sheet_(s) {
        places_.allow(input_bytes);
    }

    // Filled by read_html_table from <style> content and looked up when a cell starts, so a rule
    // has to stand before the cells that use it.
    std::set<std::string> text_classes;

    // Returns false once the first table has ended.
    bool take(const html::Token& t) {
        if (t.kind == html::Token::Text) {
            if (t.name.empty() && cell_ && depth_ >= 1) cell_->raw += t.text;
            return true;
        }
        const std::string& n = t.name;
        if (n == "table") {
            if (t.kind == html::Token::Start) {
                // Counts nested tables too, so that an inner </table> does not end the outer one.
                ++depth_;
                seen_ = true;
            } else if (depth_ > 0 && --depth_ == 0) {
                finish_row();
                return false;
            }
            return true;
        }
        if (depth_ == 0) return true;
        if (depth_ > 1) {  // a table inside a cell: its text joins the cell's
            // Inner cells are set apart by a blank and inner rows by a break: "x" followed by a
            // nested table with the rows a, b and c gives "x", "a b" and "c" on three lines.
            if (cell_ && t.kind == html::Token::Start && (n == "td" || n == "th" || n == "tr" || n == "br"))
                cell_->raw += n == "tr" || n == "br" ? '\x01' : ' ';
            return true;
        }
        if (n == "tr") {
            // Start and end tag both finish the row. After </tr> both row flags are off, so the
            // next <tr> does not move down a second time; an empty <tr></tr> still takes up a row.
            finish_row();
            if (t.kind == html::Token::Start) in_row_ = true;
        } else if (n == "td" || n == "th") {
            finish_cell();
            if (t.kind == html::Token::Start) start_cell(t);
        } else if (n == "br" && cell_) {
            cell_->raw += '\x01';
        } else if ((n == "p" || n == "div") && t.kind == html::Token::End && cell_) {
            // The end of a paragraph breaks the line; when it is the last thing in the cell,
            // tidy() drops the break again.
            cell_->raw += '\x01';
        } else if ((n == "b" || n == "strong") && t.kind == html::Token::Start && cell_) {
            // Bold anywhere in the cell makes the whole cell bold, as the style belongs to the
            // cell and not to parts of its text.
            cell_->bold = true;
        }
        return true;
    }

    bool seen() const { return seen_; }
    // For a page that stops before </table>: the open cell and row are still stored. After a
    // normal end nothing is open and this does nothing.
    void end() { finish_row(); }

private:
    void start_cell(const html::Token& t) {
        // A cell without a <tr> before it opens a row by itself.
        if (!in_row_) in_row_ = true;
        cell_ = PendingCell{};
        cell_->header = t.name == "th";
        auto span = [&](const char* name, int limit) {
            const std::string* v = t.attribute(name);
            long long n = 1;
            if (v) {
                // Leading digits are enough, so "2x" counts as 2. No number, a value below 1 or
                // one too big for long long gives 1; anything above the limit is cut to it.
                auto r = std::from_chars(v->data(), v->data() + v->size(), n);
                if (r.ec != std::errc() || n < 1) n = 1;
            }
            return int(std::min<long long>(n, limit));
        };
        cell_->colspan = span("colspan", sheet::kMaxCols);
        cell_->rowspan = span("rowspan", sheet::kMaxRows);
        const std::string* style = t.attribute("style");
        if (style && text_format_in(*style)) cell_->text_format = true;
        if (t.attribute("x:str")) cell_->text_format = true;
        if (const std::string* num = t.attribute("x:num"); num && !num->empty()) cell_->number_attr = *num;
        if (const std::string* cls = t.attribute("class"); cls && text_classes.count(*cls)) cell_->text_format = true;
        if (const std::string* bg = t.attribute("bgcolor")) cell_->fill = parse_hex_colour(*bg);
        // bgcolor wins; the style's background is used only where that gave no colour.
        if (style && !cell_->fill) cell_->fill = css_background(*style);
        if (const std::string* align = t.attribute("align")) {
            if (*align == "center") cell_->halign = sheet::HAlign::Center;
            else if (*align == "right") cell_->halign = sheet::HAlign::Right;
            else if (*align == "left") cell_->halign = sheet::HAlign::Left;
        } else if (cell_->header) {
            cell_->halign = sheet::HAlign::Center;  // a browser centres <th>
        }
    }

    void finish_cell() {
        // Nothing open means nothing to do, so callers need not check first.
        if (!cell_) return;
        PendingCell c = std::move(*cell_);
        cell_.reset();
        if (row_ > sheet::kMaxRows) too_large(where(), "行数超过 1048576");
        while (col_ <= sheet::kMaxCols && occupied(col_)) ++col_;
        // Checked after stepping over columns that a rowspan from above still covers, since those
        // push the cell to the right.
        if (col_ > sheet::kMaxCols) too_large(where(), "列数超过 16384");
        // Spans are cut at the sheet's edge: with 16384 columns, a colspan of 5 in column 16383
        // becomes 2.
        int colspan = std::min(c.colspan, sheet::kMaxCols - col_ + 1);
        int rowspan = std::min(c.rowspan, sheet::kMaxRows - row_ + 1);

        std::string text = tidy(c.raw);
        sheet::Value v;
        if (!text.empty()) {
            v = text;
            // A text cell keeps its characters, so "007" stays "007". Otherwise x:num comes before
            // the shown text, as it holds the unrounded value: x:num 1234.5 shown as 1,235 is
            // stored as 1234.5. A cell that shows nothing stays empty, even with x:num.
            if (!c.text_format) {
                std::optional<double> n;
                if (c.number_attr) n = sheet::parse_number(*c.number_attr);
                if (!n) n = sheet::parse_number(text);
                if (n) v = *n;
            }
        }
        sheet::Style style = wb_.styles().get(sheet::kNormalStyle);
        style.font.bold = c.header || c.bold;
        style.fill = c.fill;
        style.halign = c.halign;
        if (c.text_format) style.number_format = "@";
        if (text.find('\n') != std::string::npos) style.wrap = true;
        sheet::StyleId id = wb_.styles().intern(style);
        // An empty cell in the normal style is not stored, but it still takes up its columns
        // below.
        if (!sheet::is_empty(v) || id != sheet::kNormalStyle) places_.put(sheet_, row_, col_, std::move(v), id, kWhere);
        if (colspan > 1 || rowspan > 1) {
            if (++merges_ > kMaxMerges) too_large(where(), "合并单元格超过 32768 处");
            // First and last row and column, both included: a cell at row 2, column 3 with rowspan
            // 2 and colspan 3 covers rows 2 to 3 and columns 3 to 5.
            sheet_.merge({row_, col_, row_ + rowspan - 1, col_ + colspan - 1});
        }
        if (rowspan > 1) {
            // Indexed by the column itself, counted from 1, hence one slot more than the last
            // column. A rowspan of 3 in row 2 blocks its columns up to row 4. Only rowspans are
            // noted, since col_ already steps over a colspan in its own row; the larger value is
            // kept where a longer span reaches further down.
            if (busy_until_.size() < std::size_t(col_ + colspan)) busy_until_.resize(std::size_t(col_ + colspan), 0);
            for (int k = col_; k < col_ + colspan; ++k)
                busy_until_[std::size_t(k)] = std::max(busy_until_[std::size_t(k)], row_ + rowspan - 1);
        }
        col_ += colspan;
        row_used_ = true;
    }

    void finish_row() {
        // The cell goes first: it is placed by the current row_ and sets row_used_, which is
        // tested next.
        finish_cell();
        if (in_row_ || row_used_) {
            ++row_;
            col_ = 1;
        }
        in_row_ = row_used_ = false;
    }

    // The table's row being read, for a fault's report.
    std::string where() const { return std::string(kWhere) + "第 " + std::to_string(row_) + " 行"; }

    bool occupied(int col) const {
        // Columns past the end were never spanned. Old entries need no clearing, because row_ only
        // grows and leaves them behind.
        return std::size_t(col) < busy_until_.size() && busy_until_[std::size_t(col)] >= row_;
    }

    sheet::Workbook& wb_;
    sheet::Sheet& sheet_;
    CellPlaces places_;
    std::optional<PendingCell> cell_;
    std::vector<int> busy_until_;  // per column: the last row a rowspan above still covers
    // Open tables, and the place of the next cell, counted from 1.
    int depth_ = 0, row_ = 1, col_ = 1;
    // in_row_ is set by a <tr> or a cell's start, row_used_ once a cell is finished; either one
    // makes finish_row() move down.
    bool seen_ = false, in_row_ = false, row_used_ = false;
    std::size_t merges_ = 0;
};

}  // namespace

sheet::Workbook read_html_table(std::string_view bytes) {
    // Without a declared charset the first MiB decides, judged as a slice that may end inside a
    // character.
    const text::Charset fallback = text::sniff_charset(bytes, std::size_t(1) << 20);
    // A declaration is looked for in the first 4096 bytes only. From here on all text is UTF-8,
    // which tidy() relies on for &nbsp;.
    std::string utf8 = text::to_utf8(bytes, text::declared_charset(bytes.substr(0, 4096), fallback));

    sheet::Workbook wb;
    wb.source_format = sheet::FileFormat::Xls;  // saved back under its .xls name, as Excel would keep it
    sheet::Sheet& s = wb.add_sheet("Sheet1");
    TableBuilder table(wb, s, utf8.size());
    bool in_style = false;
    html::tokenize(utf8, [&](const html::Token& t) {
        // Text tokens have an empty name, so the flag set by <style> holds over its content until
        // the end tag clears it.
        if (t.name == "style") in_style = t.kind == html::Token::Start;
        if (t.kind == html::Token::Text && in_style) {
            text_classes_in(t.text, table.text_classes);
            return true;
        }
        return table.take(t);
    });
    // Must come before the workbook is returned, or the last cell of an unclosed table would be
    // lost.
    table.end();
    if (!table.seen()) not_a_workbook("网页中没有表格");
    return wb;
}

}  // namespace workbook_io
