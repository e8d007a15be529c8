/*
 * Converts between A1-style cell references and 1-based row and column numbers. The parser takes
 * letters, then digits, in a single pass; the writers build on append_column_letters, which
 * reverses the parser's column arithmetic.
 */
#include "cell_ref.h"

#include <charconv>

#include "outside/sheet/sheet.h"

namespace xlsx {

RefStatus parse_cell_ref(std::string_view s, int& row, int& col) {
    const char* p = s.data();
    const char* const end = p + s.size();
    long long c = 0, r = 0;
    for (; p != end; ++p) {
        // Anything below 'a' wraps to a huge unsigned value, so a single comparison rejects every
        // non-letter.
        const unsigned letter = unsigned(*p | 0x20) - 'a';  // either case
        if (letter >= 26) break;
        c = c * 26 + letter + 1;
        if (c > sheet::kMaxCols) return RefStatus::OutOfRange;
    }
    const char* digits = p;
    for (; p != end; ++p) {
        const unsigned digit = unsigned(*p) - '0';
        if (digit >= 10) break;
        r = r * 10 + digit;
        if (r > sheet::kMaxRows) return RefStatus::OutOfRange;
    }
    if (c == 0 || p == digits || p != end || r == 0) return RefStatus::Malformed;
    // The outputs are set only on success.
    row = int(r);
    col = int(c);
    return RefStatus::Ok;
}

void append_column_letters(std::string& out, int col) {
    char buf[4];
    int n = 0;
    // There is no zero digit, hence the col - 1: 28 gives 'B', then 1 gives 'A', reversed below to
    // AB.
    for (; col > 0; col = (col - 1) / 26) buf[n++] = char('A' + (col - 1) % 26);
    while (n > 0) out += buf[--n];
}

void append_cell_ref(std::string& out, int row, int col) {
    append_column_letters(out, col);
    char buf[12];
    auto r = std::to_chars(buf, buf + sizeof buf, row);
    out.append(buf, r.ptr);
}

std::string range_ref(int row1, int col1, int row2, int col2) {
    std::string s;
    append_cell_ref(s, row1, col1);
    if (row1 != row2 || col1 != col2) {
        s += ':';
        append_cell_ref(s, row2, col2);
    }
    return s;
}

}  // namespace xlsx
