// Fitting column widths and row heights to their content. An approximation of what Excel measures:
// a CJK character is two width units, any other character one, scaled by the font's size.
#include <algorithm>
#include <cmath>

#include "sheet.h"
#include "units.h"

namespace sheet {

namespace {

// Display width of one line of text in character units of an 11-point font.
double line_units(std::string_view line) {
    double units = 0;
    for (std::size_t i = 0; i < line.size();) {
        unsigned char b = static_cast<unsigned char>(line[i]);
        int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        units += len >= 3 ? 2 : 1;  // CJK and other wide scripts are three or four bytes in UTF-8
        i += len;
    }
    return units;
}

// Calls f with each line of the text (CR LF or LF breaks).
template <class F>
void for_each_line(std::string_view text, F f) {
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            std::string_view l = text.substr(start, i - start);
            if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
            f(l);
            start = i + 1;
        }
    }
}

// Calls f with each line of the value as the cell shows it.
template <class F>
void for_each_shown_line(const Value& v, F f) {
    if (v.is_text()) {
        for_each_line(v.text(), f);
    } else {
        const std::string shown = text_of(v);
        for_each_line(shown, f);
    }
}

bool in_merge(const Sheet& s, int r, int c) {
    for (const auto& m : s.merges())
        if (m.contains(r, c)) return true;
    return false;
}

double font_scale(const Style& st) { return st.font.size / 11.0 * (st.font.bold ? 1.1 : 1.0); }

}  // namespace

void Sheet::autofit_columns(int c1, int c2) {
    int last = int(rows_.size());
    for (int c = c1; c <= c2; ++c) {
        double widest = 0;
        for (int r = 1; r <= last; ++r) {
            const Value& v = value(r, c);
            if (is_empty(v) || in_merge(*this, r, c)) continue;
            const Style& st = style(r, c);
            const double scale = font_scale(st);
            for_each_shown_line(v, [&](std::string_view line) { widest = std::max(widest, line_units(line) * scale); });
        }
        if (widest > 0) set_column_width(c, std::min(255.0, std::ceil((widest + 0.75) * 4) / 4));
    }
}

void Sheet::autofit_rows(int r1, int r2) {
    for (int r = r1; r <= std::min<int>(r2, int(rows_.size())); ++r) {
        double tallest = 0;
        const Row& row = rows_[r - 1];
        for (int c = 1; c <= int(row.cells.size()); ++c) {
            const Value& v = row.cells[c - 1].value;
            if (is_empty(v) || in_merge(*this, r, c)) continue;
            const Style& st = style(r, c);
            double line_height = line_points(st.font.size);
            int lines = 0;
            for_each_shown_line(v, [&](std::string_view line) {
                int n = 1;
                if (st.wrap) {
                    double width = std::max(1.0, column_width(c));
                    n = std::max(1, int(std::ceil(line_units(line) * font_scale(st) / width)));
                }
                lines += n;
            });
            tallest = std::max(tallest, lines * line_height);
        }
        Row& w = row_for_write(r);
        w.height = tallest > 0 ? std::optional<double>(std::min(409.0, tallest)) : std::nullopt;
        w.custom_height = false;
    }
}

}  // namespace sheet
