/*
 * Turns a sheet name with a row span or cell range into the formula text of a print name, and
 * reads such text back. Both writers start from sheet_prefix, which quotes the name unless it is
 * plain. The reader undoes this area by area: cut at commas, split off the sheet at the last
 * exclamation mark, drop the dollars, then try rows before cells.
 */
#include "print_names.h"

#include <vector>

#include "cell_ref.h"
#include "outside/sheet/sheet.h"

namespace xlsx {

namespace {

// Whatever this refuses gets quoted, so a needless no costs two characters while a wrong yes could
// break the formula.
bool plain_name(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.'))
            return false;
    if (s[0] >= '0' && s[0] <= '9') return false;
    // A name like "A1" or "R1C1" would read as a reference.
    int r = 0, c = 0;
    if (parse_cell_ref(s, r, c) == RefStatus::Ok) return false;
    // Catches the R1C1 forms by first letter alone, so Report is quoted too.
    if (s[0] == 'R' || s[0] == 'r' || s[0] == 'C' || s[0] == 'c') return false;
    return true;
}

// Splits at top-level commas (not inside a quoted sheet name).
std::vector<std::string_view> areas(std::string_view f) {
    std::vector<std::string_view> out;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < f.size(); ++i) {
        // A doubled quote inside a name flips the flag twice, so the comma in 'It''s, 2'!$1:$2
        // does not split it.
        if (f[i] == '\'') quoted = !quoted;
        else if (f[i] == ',' && !quoted) {
            out.push_back(f.substr(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(f.substr(start));
    return out;
}

std::string unquote_sheet(std::string_view s) {
    if (s.size() >= 2 && s.front() == '\'' && s.back() == '\'') {
        std::string out;
        s = s.substr(1, s.size() - 2);
        for (std::size_t i = 0; i < s.size(); ++i) {
            out += s[i];
            // Skips the second of a doubled quote: 'It''s' gives It's.
            if (s[i] == '\'' && i + 1 < s.size() && s[i + 1] == '\'') ++i;
        }
        return out;
    }
    return std::string(s);
}

std::string strip_dollars(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != '$' && c != ' ') out += c;
    return out;
}

bool all_digits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

std::string sheet_prefix(std::string_view name) {
    if (plain_name(name)) return std::string(name) + "!";
    std::string s = "'";
    for (char c : name) {
        s += c;
        if (c == '\'') s += '\'';
    }
    return s + "'!";
}

std::string print_titles_formula(std::string_view sheet_name, const sheet::RowSpan& rows) {
    return sheet_prefix(sheet_name) + "$" + std::to_string(rows.first) + ":$" + std::to_string(rows.last);
}

std::string print_area_formula(std::string_view sheet_name, const sheet::CellRange& a) {
    std::string s = sheet_prefix(sheet_name) + "$";
    append_column_letters(s, a.col1);
    s += "$" + std::to_string(a.row1) + ":$";
    append_column_letters(s, a.col2);
    s += "$" + std::to_string(a.row2);
    return s;
}

PrintName parse_print_name(std::string_view formula) {
    PrintName out;
    for (std::string_view area : areas(formula)) {
        // The last mark, since a quoted sheet name may hold one itself.
        std::size_t bang = area.rfind('!');
        std::string_view ref = area;
        if (bang != std::string_view::npos) {
            if (out.sheet.empty()) out.sheet = unquote_sheet(area.substr(0, bang));
            ref = area.substr(bang + 1);
        }
        std::string plain = strip_dollars(ref);
        std::size_t colon = plain.find(':');
        std::string_view a = std::string_view(plain).substr(0, colon);
        // Without a colon both corners are the same cell, so $B$2 gives a one-cell area.
        std::string_view b = colon == std::string::npos ? a : std::string_view(plain).substr(colon + 1);
        if (all_digits(a) && all_digits(b)) {  // rows "1:2"
            // At most seven digits keep std::stoi within int. A span that is reversed or past
            // kMaxRows is dropped, and a later area may still fill rows.
            if (!out.rows && a.size() < 8 && b.size() < 8) {
                int first = std::stoi(std::string(a)), last = std::stoi(std::string(b));
                if (first >= 1 && last >= first && last <= sheet::kMaxRows) out.rows = sheet::RowSpan{first, last};
            }
            continue;
        }
        int r1, c1, r2, c2;
        // Corners may come in either order: C5:A1 gives the same area as A1:C5.
        if (!out.area && parse_cell_ref(a, r1, c1) == RefStatus::Ok && parse_cell_ref(b, r2, c2) == RefStatus::Ok)
            out.area = sheet::CellRange{std::min(r1, r2), std::min(c1, c2), std::max(r1, r2), std::max(c1, c2)};
    }
    return out;
}

}  // namespace xlsx
