// Fitting column widths and row heights to their content. An approximation of what Excel measures:
// a CJK character is two width units, any other character one, scaled by the font's size.
#include <algorithm>
#include <cmath>

#include "number_in_cell.h"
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

// How many lines a wrapped line of text takes in a column, laid out as a printer does: words go
// whole onto a line while they fit, a Chinese character is a word of its own, and a word longer
// than the line is broken. A Chinese character is one em wide (16 pixels at 12 points), any other
// 0.6 em, a little more than 宋体's half em, so that a fallback font with wider digits still shows
// every line; the text area is the column less 3 pixels on each side.
int wrapped_lines(std::string_view line, const Style& st, double column_chars) {
    const double em = st.font.size * 96 / 72 * (st.font.bold ? 1.05 : 1.0);
    const double room = std::max(1.0, column_pixels(column_chars) - 6);
    int lines = 1;
    double used = 0, word = 0;  // pixels on the current line, and of the word not yet placed
    auto place_word = [&] {
        if (word == 0) return;
        if (used > 0 && used + word > room) ++lines, used = 0;
        while (word > room) word -= room, ++lines;  // broken inside the word
        used += word;
        word = 0;
    };
    for (std::size_t i = 0; i < line.size();) {
        unsigned char b = static_cast<unsigned char>(line[i]);
        int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        if (b == ' ') {
            place_word();
            used += 0.6 * em;
        } else if (len >= 3) {
            place_word();
            word = em;
            place_word();
        } else {
            word += 0.6 * em;
        }
        i += std::size_t(len);
    }
    place_word();
    return lines;
}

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
            // A number is one line: shortened or #### when too wide, never broken.
            int lines = 0;
            if (v.is_text())
                for_each_line(v.text(), [&](std::string_view line) {
                    lines += breaks_into_lines(v, st) ? wrapped_lines(line, st, column_width(c)) : 1;
                });
            else
                lines = 1;
            tallest = std::max(tallest, lines * line_height);
        }
        Row& w = row_for_write(r);
        w.height = tallest > 0 ? std::optional<double>(std::min(409.0, tallest)) : std::nullopt;
        w.custom_height = false;
    }
}

}  // namespace sheet
