/*
 * Converts between row and column numbers, counted from 1, and A1-style names. Inside the parser a
 * zero row or column means that part was not written, and parse_range fills it in from the sheet's
 * limits.
 */
#include <cctype>

#include "sheet.h"

namespace sheet {

std::string column_letters(int c) {
    std::string s;
    // Letters have no zero digit, hence the c - 1: 28 gives 'B', then 1 gives 'A', so "AB".
    for (; c > 0; c = (c - 1) / 26) s.insert(s.begin(), char('A' + (c - 1) % 26));
    return s;
}

std::string cell_name(int r, int c) { return column_letters(c) + std::to_string(r); }

namespace {
// One end of a range: "B12", "B", "12", with optional '$' signs.
bool parse_end(std::string_view s, int& row, int& col) {
    std::size_t i = 0;
    row = col = 0;
    if (i < s.size() && s[i] == '$') ++i;
    for (; i < s.size() && std::isalpha(static_cast<unsigned char>(s[i])); ++i) {
        col = col * 26 + (std::toupper(static_cast<unsigned char>(s[i])) - 'A' + 1);
        // Checked at each letter, so a long run of letters is refused before the number can
        // overflow.
        if (col > kMaxCols) return false;
    }
    if (i < s.size() && s[i] == '$') ++i;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) {
        row = row * 10 + (s[i] - '0');
        if (row > kMaxRows) return false;
    }
    return i == s.size() && (row || col);
}
}  // namespace

std::optional<CellRange> parse_range(std::string_view a1) {
    auto colon = a1.find(':');
    std::string_view first = a1.substr(0, colon);
    std::string_view second = colon == std::string_view::npos ? first : a1.substr(colon + 1);
    int r1, c1, r2, c2;
    if (!parse_end(first, r1, c1) || !parse_end(second, r2, c2)) return std::nullopt;
    // Both ends must have the same shape: "B:C" passes, "B2:C" does not.
    if ((r1 == 0) != (r2 == 0) || (c1 == 0) != (c2 == 0)) return std::nullopt;
    CellRange r{r1 ? r1 : 1, c1 ? c1 : 1, r2 ? r2 : kMaxRows, c2 ? c2 : kMaxCols};
    // Corners may come in either order: "C5:A1" becomes rows 1 to 5, columns 1 to 3.
    if (r.row1 > r.row2) std::swap(r.row1, r.row2);
    if (r.col1 > r.col2) std::swap(r.col1, r.col2);
    return r;
}

}  // namespace sheet
