#pragma once
// Two paintings of one page compared as the eye would: a text, a border or a fill lost or moved
// shows, a glyph drawn by another rasteriser does not. Both pages are cut into blocks of 16 x 16
// pixels (2.7 mm at 150 dpi). In each block:
// - ink (luminance under 128: texts and borders) of one painting with no ink of the other within
//   2 pixels (0.34 mm) is counted; more than kInkBudget such pixels fail the block;
// - the share of tinted pixels (luminance 128 to 239: fills and the soft edges of glyphs) among
//   those without ink differs by more than kFillBudget: the block fails.
// A page passes when no block fails.
//
// How the budgets were chosen: page 1 of the three print tables painted with GDI under wine
// against Qt on Linux, both at 150 dpi in WenQuanYi Micro Hei, left at most 6, 8 and 4 unmatched
// ink pixels in a block (buttons 4, 5, 6: glyph edges rounded to other pixels) and tint
// differences of 0.25, 0.19 and 0.33 (the soft edges of glyphs, grey in one painting where the
// other has ink or white). The budgets are half as much again: 12 pixels, 0.5. The smallest fault
// of each kind lies above them (mutations() below, painted by GDI against Qt's page): a border
// lost or moved 2 points leaves 16 to 32 unmatched pixels in each of 65 to 147 blocks (a line of
// one pixel along a block is 16), the one-digit text lost 18 to 37, moved 2 points 25 to 42, and
// a fill lost a tint difference of 0.76 to 1.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "outside/print/pages.h"

namespace print_test {

// A page painted on white, 0xRRGGBB per pixel, rows from the top.
struct Bitmap {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

inline int luminance(std::uint32_t p) {
    return (299 * int((p >> 16) & 0xFF) + 587 * int((p >> 8) & 0xFF) + 114 * int(p & 0xFF)) / 1000;
}

inline constexpr double kDpi = 150;  // both paintings
inline constexpr int kBlock = 16;
inline constexpr int kReach = 2;
inline constexpr int kInkBudget = 12;
inline constexpr double kFillBudget = 0.5;

struct Comparison {
    int failing_blocks = 0;
    int worst_ink = 0;        // unmatched ink pixels in the worst block
    double worst_fill = 0;    // tint difference in the worst block
    int first_x = -1, first_y = -1;  // the first failing block's corner, for messages
    bool sizes_differ = false;
    bool passes() const { return !sizes_differ && failing_blocks == 0; }
};

inline std::string describe(const Comparison& c) {
    if (c.sizes_differ) return "the pages differ in size";
    return std::to_string(c.failing_blocks) + " blocks over the budget (first at " + std::to_string(c.first_x) + "," +
           std::to_string(c.first_y) + "), worst block: " + std::to_string(c.worst_ink) + " unmatched ink pixels, tint " +
           std::to_string(c.worst_fill);
}

namespace detail {

inline std::vector<std::uint8_t> ink(const Bitmap& b) {
    std::vector<std::uint8_t> m(b.pixels.size());
    for (std::size_t i = 0; i < m.size(); ++i) m[i] = luminance(b.pixels[i]) < 128;
    return m;
}

// Ink grown by kReach pixels along one axis.
inline std::vector<std::uint8_t> spread(const std::vector<std::uint8_t>& m, int w, int h, bool across) {
    std::vector<std::uint8_t> out(m.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool any = false;
            for (int d = -kReach; d <= kReach && !any; ++d) {
                const int xx = across ? x + d : x, yy = across ? y : y + d;
                any = xx >= 0 && xx < w && yy >= 0 && yy < h && m[std::size_t(yy) * w + xx];
            }
            out[std::size_t(y) * w + x] = any;
        }
    return out;
}

// Ink grown by kReach pixels each way.
inline std::vector<std::uint8_t> grown(const std::vector<std::uint8_t>& m, int w, int h) {
    return spread(spread(m, w, h, true), w, h, false);
}

}  // namespace detail

inline Comparison compare(const Bitmap& a, const Bitmap& b) {
    Comparison c;
    if (a.width != b.width || a.height != b.height) {
        c.sizes_differ = true;
        return c;
    }
    const int w = a.width, h = a.height;
    const auto ink_a = detail::ink(a), ink_b = detail::ink(b);
    const auto near_a = detail::grown(ink_a, w, h), near_b = detail::grown(ink_b, w, h);
    for (int by = 0; by < h; by += kBlock)
        for (int bx = 0; bx < w; bx += kBlock) {
            int unmatched = 0, tint_a = 0, tint_b = 0, clear_a = 0, clear_b = 0;
            for (int y = by; y < std::min(h, by + kBlock); ++y)
                for (int x = bx; x < std::min(w, bx + kBlock); ++x) {
                    const std::size_t i = std::size_t(y) * w + x;
                    unmatched += (ink_a[i] && !near_b[i]) + (ink_b[i] && !near_a[i]);
                    const int la = luminance(a.pixels[i]), lb = luminance(b.pixels[i]);
                    if (!ink_a[i]) ++clear_a, tint_a += la < 240;
                    if (!ink_b[i]) ++clear_b, tint_b += lb < 240;
                }
            const double fill = std::abs((clear_a ? double(tint_a) / clear_a : 0) - (clear_b ? double(tint_b) / clear_b : 0));
            c.worst_ink = std::max(c.worst_ink, unmatched);
            c.worst_fill = std::max(c.worst_fill, fill);
            if (unmatched > kInkBudget || fill > kFillBudget) {
                if (c.failing_blocks++ == 0) c.first_x = bx, c.first_y = by;
            }
        }
    return c;
}

// 24-bit BMP files, rows from the bottom as the format has them.
inline void write_bmp(const std::string& path, const Bitmap& b) {
    const int row = (b.width * 3 + 3) / 4 * 4;
    const std::uint32_t data = std::uint32_t(row) * std::uint32_t(b.height), file = 54 + data;
    std::string out(54, '\0');
    auto put = [&](std::size_t at, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out[at + std::size_t(i)] = char((v >> (8 * i)) & 0xFF);
    };
    out[0] = 'B', out[1] = 'M';
    put(2, file, 4), put(10, 54, 4), put(14, 40, 4), put(18, std::uint32_t(b.width), 4), put(22, std::uint32_t(b.height), 4);
    put(26, 1, 2), put(28, 24, 2), put(34, data, 4);
    for (int y = b.height - 1; y >= 0; --y) {
        std::string line(std::size_t(row), '\0');
        for (int x = 0; x < b.width; ++x) {
            const std::uint32_t p = b.at(x, y);
            line[std::size_t(x) * 3] = char(p & 0xFF), line[std::size_t(x) * 3 + 1] = char((p >> 8) & 0xFF),
                                  line[std::size_t(x) * 3 + 2] = char((p >> 16) & 0xFF);
        }
        out += line;
    }
    std::ofstream(path, std::ios::binary) << out;
}

// The bitmap of a file write_bmp wrote; none (width 0) when there is no such file.
inline Bitmap read_bmp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Bitmap b;
    if (s.size() < 54 || s[0] != 'B' || s[1] != 'M') return b;
    auto get = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = v << 8 | std::uint8_t(s[at + std::size_t(i)]);
        return v;
    };
    const int w = int(get(18)), h = int(get(22)), row = (w * 3 + 3) / 4 * 4;
    const std::size_t start = get(10);
    if (s.size() < start + std::size_t(row) * std::size_t(h)) return b;
    b.width = w, b.height = h;
    b.pixels.resize(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t at = start + std::size_t(h - 1 - y) * std::size_t(row) + std::size_t(x) * 3;
            b.pixels[std::size_t(y) * w + x] =
                std::uint32_t(std::uint8_t(s[at + 2])) << 16 | std::uint32_t(std::uint8_t(s[at + 1])) << 8 | std::uint8_t(s[at]);
        }
    return b;
}

// The page with one thing lost or moved, each a fault the comparison must see. The smallest of
// each kind is taken, the hardest to see.
struct Mutation {
    std::string what;
    print::Document doc;
};

inline std::vector<Mutation> mutations(const print::Document& doc) {
    std::vector<Mutation> out;
    const print::Page& page = doc.pages.at(0);
    auto with = [&](std::string what, auto change) {
        Mutation m{std::move(what), doc};
        change(m.doc.pages[0]);
        out.push_back(std::move(m));
    };
    auto shortest_text = [](const print::Page& p) {
        std::size_t best = 0;
        for (std::size_t i = 0; i < p.texts.size(); ++i)
            if (!p.texts[i].text.empty() && (p.texts[best].text.empty() || p.texts[i].text.size() < p.texts[best].text.size()))
                best = i;
        return best;
    };
    auto shortest_line = [](const print::Page& p) {
        auto length = [](const print::Line& l) { return std::abs(l.x2 - l.x1) + std::abs(l.y2 - l.y1); };
        return std::size_t(std::min_element(p.lines.begin(), p.lines.end(), [&](const auto& x, const auto& y) {
                                return length(x) < length(y);
                            }) - p.lines.begin());
    };
    auto smallest_fill = [](const print::Page& p) {
        return std::size_t(std::min_element(p.fills.begin(), p.fills.end(), [](const auto& x, const auto& y) {
                                return x.rect.w * x.rect.h < y.rect.w * y.rect.h;
                            }) - p.fills.begin());
    };
    const std::size_t text = shortest_text(page), line = shortest_line(page), fill = smallest_fill(page);
    with("text \"" + page.texts[text].text + "\" lost", [&](print::Page& p) { p.texts.erase(p.texts.begin() + long(text)); });
    with("border lost", [&](print::Page& p) { p.lines.erase(p.lines.begin() + long(line)); });
    with("fill lost", [&](print::Page& p) { p.fills.erase(p.fills.begin() + long(fill)); });
    with("text \"" + page.texts[text].text + "\" moved 2 points right", [&](print::Page& p) {
        p.texts[text].cell.x += 2;
        p.texts[text].overflow.x += 2;
    });
    with("border moved 2 points", [&](print::Page& p) {
        print::Line& l = p.lines[line];
        const bool horizontal = l.y1 == l.y2;
        (horizontal ? l.y1 : l.x1) += 2;
        (horizontal ? l.y2 : l.x2) += 2;
    });
    return out;
}

}  // namespace print_test
