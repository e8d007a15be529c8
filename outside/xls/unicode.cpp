/*
 * Converts between UTF-8, UTF-16 and code points, putting U+FFFD in place of malformed input
 * instead of failing. Whatever reads UTF-8 here steps through next_code_point(), so validation,
 * conversion and length agree on where a character ends. The way back to UTF-8 goes through
 * put_utf8().
 */
#include "outside/xls/unicode.h"

namespace xls {

// Needs room for up to 4 bytes at p and returns the position after the last one written, without a
// terminator.
char* put_utf8(char* p, char32_t c) {
    if (c >= 0x110000) c = 0xFFFD;
    if (c < 0x80) {
        *p++ = char(c);
    } else if (c < 0x800) {
        *p++ = char(0xC0 | (c >> 6));
        *p++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        if (c >= 0xD800 && c < 0xE000) c = 0xFFFD;
        *p++ = char(0xE0 | (c >> 12));
        *p++ = char(0x80 | ((c >> 6) & 0x3F));
        *p++ = char(0x80 | (c & 0x3F));
    } else {
        *p++ = char(0xF0 | (c >> 18));
        *p++ = char(0x80 | ((c >> 12) & 0x3F));
        *p++ = char(0x80 | ((c >> 6) & 0x3F));
        *p++ = char(0x80 | (c & 0x3F));
    }
    return p;
}

void append_utf8(std::string& out, char32_t c) {
    char bytes[4];
    out.append(bytes, std::size_t(put_utf8(bytes, c) - bytes));
}

// pos must lie inside s and moves on by at least one byte, so the callers' loops end. A broken
// sequence stops at the offending byte: E4 BD 41 gives U+FFFD, then 'A'.
char32_t next_code_point(std::string_view s, std::size_t& pos) {
    auto byte = [&](std::size_t i) { return std::uint8_t(s[i]); };
    std::uint8_t b = byte(pos++);
    if (b < 0x80) return b;
    int extra = b >= 0xF0 && b < 0xF5 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : -1;
    if (extra < 0 || (b >= 0xF5)) return 0xFFFD;
    // The mask is 0x1F, 0x0F or 0x07 for 1, 2 or 3 bytes to follow.
    char32_t c = b & (0x3F >> extra);
    std::size_t start = pos;
    for (int i = 0; i < extra; ++i) {
        if (pos >= s.size() || (byte(pos) & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (byte(pos++) & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
        // Only the lead byte stays consumed, so the overlong E0 80 80 gives three U+FFFD.
        pos = start;
        return 0xFFFD;
    }
    return c;
}

bool is_valid_utf8(std::string_view s) {
    for (std::size_t pos = 0; pos < s.size();) {
        // A properly encoded U+FFFD is valid; its source bytes tell it from a decoding failure.
        std::size_t at = pos;
        if (next_code_point(s, pos) == 0xFFFD && s.substr(at, 3) != "\xEF\xBF\xBD") return false;
    }
    return true;
}

std::u16string utf8_to_utf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (std::size_t pos = 0; pos < s.size();) {
        char32_t c = next_code_point(s, pos);
        if (c >= 0x10000) {
            c -= 0x10000;
            out.push_back(char16_t(0xD800 + (c >> 10)));
            out.push_back(char16_t(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(char16_t(c));
        }
    }
    return out;
}

std::string utf16_to_utf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size() * 3);
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        // An unpaired surrogate arrives here unchanged and put_utf8() makes it U+FFFD.
        append_utf8(out, c);
    }
    return out;
}

std::size_t utf16_length(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < s.size();) n += next_code_point(s, pos) >= 0x10000 ? 2 : 1;
    return n;
}

}  // namespace xls
