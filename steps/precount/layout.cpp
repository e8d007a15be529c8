/*
 * Shared handling of the nine-column sheets: item codes are cut from a cell as a trimmed view or
 * an owned copy, column A bounds the rows, and the headers and the text format of column B are put
 * in place.
 */
#include "layout.h"

namespace steps::precount {
namespace {

const std::string kTextFormat = "@";
void text_format(sheet::Style& st) { st.number_format = kTextFormat; }

}  // namespace

std::string_view item_code_view(const sheet::Value& v, std::string& scratch) {
    // A cell that isn't text is rendered into `scratch`, so the returned view lasts only as long
    // as the cell or `scratch` does.
    std::string_view text = v.is_text() ? v.text() : std::string_view(scratch = sheet::text_of(v));
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    // "  A1 " has first 2 and last 3, which gives length 2.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string item_code_of(const sheet::Value& v) {
    std::string scratch;
    return std::string(item_code_view(v, scratch));
}

int last_row_of_column_a(const sheet::Sheet& s) {
    try {
        const int last = s.last_row_in(kLineColumn);
        return last > 0 ? last : 1;
    } catch (...) {
        return 1;  // a failed lookup counts as a sheet without data rows
    }
}

void write_headers(sheet::Sheet& s) {
    for (int c = 1; c <= kColumns; ++c) s.assign(1, c, std::string(kHeaders[c - 1]));
}

void code_column_as_text(sheet::Sheet& s) {
    s.format_columns(kCodeColumn, kCodeColumn, text_format);
}

void code_cells_as_text(sheet::Sheet& s, int first_row, int last_row) {
    s.format({first_row, kCodeColumn, last_row, kCodeColumn}, text_format);
}

}  // namespace steps::precount
