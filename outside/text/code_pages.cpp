#include "outside/text/code_pages.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "outside/text/unicode.h"

namespace text {

namespace {
#include "outside/text/code_page_tables.inc"

constexpr unsigned kTrailFirst = 0x40, kTrailCount = 191;

char32_t gbk_pair(std::uint8_t lead, std::uint8_t trail) {
    if (lead < 0x81 || lead > 0xFE || trail < kTrailFirst || trail > 0xFE) return 0;
    return kGbkTable[(lead - 0x81) * kTrailCount + (trail - kTrailFirst)];
}

// Character -> GBK bytes, sorted, built once.
const std::vector<std::pair<std::uint16_t, std::uint16_t>>& gbk_reverse() {
    static const auto table = [] {
        std::vector<std::pair<std::uint16_t, std::uint16_t>> t;
        t.reserve(22000);
        for (unsigned lead = 0x81; lead <= 0xFE; ++lead)
            for (unsigned trail = kTrailFirst; trail <= 0xFE; ++trail)
                if (char32_t c = gbk_pair(std::uint8_t(lead), std::uint8_t(trail)))
                    t.emplace_back(std::uint16_t(c), std::uint16_t(lead << 8 | trail));
        std::stable_sort(t.begin(), t.end(), [](auto& a, auto& b) { return a.first < b.first; });
        return t;
    }();
    return table;
}

const std::uint16_t* single_byte_table(int code_page) {
    if (code_page == 32768) code_page = 10000;
    for (const auto& t : kSingleByteTables)
        if (t.code_page == code_page) return t.high;
    return nullptr;
}
}  // namespace

std::string gbk_to_utf8(std::string_view in) {
    std::string out;
    out.reserve(in.size() * 3 / 2);
    for (std::size_t i = 0; i < in.size(); ++i) {
        const auto b = std::uint8_t(in[i]);
        if (b < 0x80) {
            out.push_back(char(b));
        } else if (b == 0x80) {
            append_utf8(out, 0x20AC);
        } else if (char32_t c = i + 1 < in.size() ? gbk_pair(b, std::uint8_t(in[i + 1])) : 0) {
            append_utf8(out, c);
            ++i;
        } else {
            append_utf8(out, kReplacement);
        }
    }
    return out;
}

std::optional<std::string> utf8_to_gbk(std::string_view in) {
    const auto& reverse = gbk_reverse();
    std::string out;
    out.reserve(in.size());
    for (std::size_t pos = 0; pos < in.size();) {
        const char32_t c = next_code_point(in, pos);
        if (c < 0x80) {
            out.push_back(char(c));
            continue;
        }
        if (c == 0x20AC) {
            out.push_back('\x80');
            continue;
        }
        if (c >= 0x10000) return std::nullopt;
        auto it = std::lower_bound(reverse.begin(), reverse.end(), std::uint16_t(c),
                                   [](const auto& entry, std::uint16_t key) { return entry.first < key; });
        if (it == reverse.end() || it->first != c) return std::nullopt;
        out.push_back(char(it->second >> 8));
        out.push_back(char(it->second & 0xFF));
    }
    return out;
}

std::string decode_code_page(std::string_view in, int code_page) {
    if (code_page == 936) return gbk_to_utf8(in);
    // Gnumeric's BIFF7 says 1200 and stores text beyond ASCII as UTF-16LE in the 8-bit string
    // fields, ASCII as it is.
    const bool ascii = std::all_of(in.begin(), in.end(), [](char c) { return std::uint8_t(c) < 0x80; });
    std::string out;
    if (code_page == 1200 && !ascii && in.size() % 2 == 0) {
        append_utf16le_as_utf8(out, in);
        return out;
    }
    const std::uint16_t* high = single_byte_table(code_page);
    if (!high && code_page != 367 && code_page != 28591) high = single_byte_table(1252);
    out.reserve(in.size() * 2);
    for (char ch : in) {
        const auto b = std::uint8_t(ch);
        if (b < 0x80 || !high) append_utf8(out, b);
        else append_utf8(out, high[b - 0x80] ? high[b - 0x80] : kReplacement);
    }
    return out;
}

}  // namespace text
