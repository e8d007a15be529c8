/*
 * Works out where texts sit and where they wrap from sizes that are passed in or measured through
 * the caller's function; nothing is kept between calls. For wrapped text, break_lines cuts at line
 * feeds and break_paragraph splits each paragraph into words, then fills lines with as many as
 * fit. place_band gathers header or footer runs into lines first, because a line's place depends
 * on its full width and tallest ascent.
 */
#include "text_placement.h"

#include <algorithm>
#include <string_view>

#include "outside/text/unicode.h"

namespace print {

double aligned_x(const Rect& inner, sheet::HAlign a, double width) {
    if (a == sheet::HAlign::Right) return inner.right() - width;
    if (a == sheet::HAlign::Center) return inner.x + inner.w / 2 - width / 2;
    return inner.x;
}

Baseline one_line_place(const Rect& cell, double padding, sheet::HAlign h, sheet::VAlign v, double width, double ascent,
                        double line_height) {
    const Rect inner{cell.x + padding, cell.y, cell.w - 2 * padding, cell.h};
    // Bottom is the fallback for any other alignment. A cell at y 100, 20 high, with padding 2 and
    // line height 12 puts the line's top at 107; an ascent of 9 then gives a baseline at 116.
    double y = cell.bottom() - line_height - padding / 2;
    if (v == sheet::VAlign::Top) y = cell.y + padding / 2;
    else if (v == sheet::VAlign::Center) y = cell.y + cell.h / 2 - line_height / 2;
    return {aligned_x(inner, h, width), y + ascent};
}

// A text taller than its cell is not held back: centred it sticks out equally above and below, at
// the bottom it runs out over the top.
double wrapped_top(const Rect& cell, sheet::VAlign v, double height) {
    if (v == sheet::VAlign::Center) return cell.y + (cell.h - height) / 2;
    if (v == sheet::VAlign::Bottom) return cell.bottom() - height;
    return cell.y;
}

namespace {

// Characters that stand alone as words: the CJK scripts and their punctuation.
bool breaks_around(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Punctuation that never ends a line (opening) or starts one (closing), as in Unicode's line
// breaking (UAX #14, classes OP and CL, CP, IS, EX).
bool opening(char32_t c) { return std::u32string_view(U"([{（【《〈「『“‘").find(c) != std::u32string_view::npos; }
bool closing(char32_t c) {
    return std::u32string_view(U")]}）】》〉」』”’，。、：；！？,.;:!?%").find(c) != std::u32string_view::npos;
}

std::string_view trimmed_end(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// One line of text (no line feed) into lines no wider than `width`.
void break_paragraph(std::string_view text, double width, const std::function<double(std::string_view)>& width_of,
                     std::vector<std::string>& out) {
    // Words: a run of other characters with the spaces after it, or one CJK character; an opening
    // bracket goes with what follows it, closing punctuation with what comes before.
    std::vector<std::string_view> words;
    std::size_t start = 0;
    // Zero stands for no character yet; it belongs to none of the classes tested below.
    char32_t previous = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t at = pos;
        const char32_t c = text::next_code_point(text, pos);
        const bool boundary = (breaks_around(c) || breaks_around(previous) || (previous == U' ' && c != U' ')) &&
                              !opening(previous) && !closing(c);
        // Both the push and the move of start hang on this condition. "ab cd中文。" becomes "ab ",
        // "cd", "中" and "文。", the full stop staying with the character before it.
        if (at > 0 && boundary) words.push_back(text.substr(start, at - start)), start = at;
        previous = c;
    }
    if (start < text.size()) words.push_back(text.substr(start));
    std::string line;
    // Trailing spaces are left out of the measure, so a word is not pushed to the next line merely
    // by the space after it.
    auto fits = [&](std::string_view s) { return width_of(trimmed_end(s)) <= width; };
    for (std::string_view word : words) {
        // The line is measured whole with the new word, not as a sum of word widths, so the
        // painter's own measure of the joined text decides.
        if (fits(line + std::string(word))) {
            line += word;
            continue;
        }
        if (!line.empty()) out.push_back(std::string(trimmed_end(line))), line.clear();
        // A word longer than a line: as many characters as fit, at least one, on each line.
        while (!fits(word)) {
            std::size_t cut = 0, pos = 0;
            while (pos < word.size()) {
                std::size_t next = pos;
                text::next_code_point(word, next);
                // The test on cut lets the first character through even when it is too wide;
                // otherwise a very narrow column would cut nothing and never shorten the word.
                if (cut > 0 && !fits(word.substr(0, next))) break;
                cut = pos = next;
            }
            out.push_back(std::string(word.substr(0, cut)));
            word.remove_prefix(cut);
        }
        // What is left of the word opens the next line, and later words may still join it.
        line = word;
    }
    // Pushed even when empty, so a blank paragraph keeps its line and an empty text gives one
    // empty line.
    out.push_back(std::string(trimmed_end(line)));
}

}  // namespace

std::vector<std::string> break_lines(std::string_view text, double width,
                                     const std::function<double(std::string_view)>& width_of) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // Runs one step past the end so that the last paragraph, which has no line feed after it, is
    // handled like the others.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\n') continue;
        std::string_view paragraph = text.substr(start, i - start);
        // Drops the carriage return of a CR LF pair, which would otherwise be measured and painted
        // with the line.
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        break_paragraph(paragraph, width, width_of, out);
        start = i + 1;
    }
    return out;
}

std::vector<PlacedRun> place_band(const Band& band, bool header, double left, double right, double edge,
                                  const MeasureRun& measure) {
    struct Piece {
        std::string text;
        sheet::Font font;
        double width;
    };
    struct BandLine {
        std::vector<Piece> pieces;
        double width = 0, ascent = 0, height = 0;
    };
    std::vector<PlacedRun> placed;
    for (int s = 0; s < 3; ++s) {
        const auto& runs = band.sections[std::size_t(s)];
        if (runs.empty()) continue;
        std::vector<BandLine> lines(1);
        for (const TextRun& run : runs) {
            std::size_t start = 0;
            for (std::size_t i = 0; i <= run.text.size(); ++i) {
                if (i < run.text.size() && run.text[i] != '\n') continue;
                // A run's first part continues the line the previous run left open; only parts
                // after a line feed start a new one. Runs "a" and "b\nc" give the lines "ab" and
                // "c".
                if (start > 0) lines.emplace_back();
                const std::string part = run.text.substr(start, i - start);
                const RunMetrics m = measure(part, run.font);
                BandLine& l = lines.back();
                l.pieces.push_back({part, run.font, m.width});
                l.width += m.width;
                // Runs of different sizes share one baseline, set by the largest ascent in the
                // line.
                l.ascent = std::max(l.ascent, m.ascent);
                l.height = std::max(l.height, m.height);
                start = i + 1;
            }
        }
        double total = 0;
        for (const BandLine& l : lines) total += l.height;
        // A footer grows upwards, so its full height must be known before its first line can be
        // placed.
        double y = header ? edge : edge - total;
        for (const BandLine& l : lines) {
            double x = s == 0 ? left : s == 2 ? right - l.width : (left + right - l.width) / 2;
            for (const Piece& p : l.pieces) {
                placed.push_back({p.text, p.font, {x, y + l.ascent}});
                x += p.width;
            }
            y += l.height;
        }
    }
    return placed;
}

}  // namespace print
