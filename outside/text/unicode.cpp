#include "outside/text/unicode.h"

namespace text {

namespace {
std::uint8_t byte_at(std::string_view s, std::size_t i) { return static_cast<std::uint8_t>(s[i]); }
bool is_continuation(std::uint8_t b) { return (b & 0xC0) == 0x80; }

// How many continuation bytes a lead byte announces; -1 for a byte that starts nothing.
int continuation_count(std::uint8_t lead) {
    if (lead >= 0xC0 && lead < 0xE0) return 1;
    if (lead >= 0xE0 && lead < 0xF0) return 2;
    if (lead >= 0xF0 && lead < 0xF5) return 3;
    return -1;
}
}  // namespace

namespace detail {
// A lead byte with its continuation bytes is one character, or one U+FFFD when its value is
// overlong, a surrogate or too large; a sequence cut short is one U+FFFD up to the byte that broke it.
char32_t next_code_point_beyond_ascii(std::string_view s, std::size_t& pos, bool& malformed) {
    const std::uint8_t lead = byte_at(s, pos);
    const int extra = continuation_count(lead);
    malformed = true;
    if (extra < 0) {
        ++pos;
        return kReplacement;
    }
    char32_t c = lead & (0x3F >> extra);
    std::size_t k = pos + 1;
    for (int n = 0; n < extra; ++n, ++k) {
        if (k >= s.size() || !is_continuation(byte_at(s, k))) {
            pos = k;
            return kReplacement;
        }
        c = (c << 6) | (byte_at(s, k) & 0x3F);
    }
    pos = k;
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return kReplacement;
    malformed = false;
    return c;
}
}  // namespace detail

char* put_utf8(char* p, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) c = kReplacement;
    if (c < 0x80) {
        *p++ = char(c);
    } else if (c < 0x800) {
        *p++ = char(0xC0 | (c >> 6));
        *p++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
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

bool is_valid_utf8(std::string_view s) {
    bool malformed = false;
    for (std::size_t pos = 0; pos < s.size() && !malformed;) next_code_point(s, pos, malformed);
    return !malformed;
}

bool is_valid_utf8_start(std::string_view s) {
    // Step back over the continuation bytes at the end to the last lead byte: when the character
    // it starts is still short of bytes, the slice cut it and only what is before it is judged.
    std::size_t last = s.size();
    while (last > 0 && s.size() - last < 3 && is_continuation(byte_at(s, last - 1))) --last;
    if (last > 0) {
        const int extra = continuation_count(byte_at(s, last - 1));
        if (extra > 0 && s.size() - last < std::size_t(extra)) s = s.substr(0, last - 1);
    }
    return is_valid_utf8(s);
}

std::u16string utf8_to_utf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (std::size_t pos = 0; pos < s.size();) {
        const char32_t c = next_code_point(s, pos);
        if (c >= 0x10000) {
            out.push_back(char16_t(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            out.push_back(char16_t(c));
        }
    }
    return out;
}

namespace {
// Units through `unit(i)`, a surrogate pair joined, a lone surrogate as U+FFFD.
template <class Unit>
void append_units_as_utf8(std::string& out, std::size_t n, Unit unit) {
    const std::size_t at = out.size();
    out.resize(at + n * 3);  // a unit makes at most three bytes, a pair four
    char* p = out.data() + at;
    for (std::size_t i = 0; i < n; ++i) {
        char32_t c = unit(i);
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && unit(i + 1) >= 0xDC00 && unit(i + 1) < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
            ++i;
        }
        p = put_utf8(p, c);
    }
    out.resize(std::size_t(p - out.data()));
}
}  // namespace

std::string utf16_to_utf8(std::u16string_view s) {
    std::string out;
    append_units_as_utf8(out, s.size(), [&](std::size_t i) { return char32_t(s[i]); });
    return out;
}

void append_utf16le_as_utf8(std::string& out, std::string_view b) {
    append_units_as_utf8(out, b.size() / 2, [&](std::size_t i) {
        return char32_t(byte_at(b, 2 * i) | byte_at(b, 2 * i + 1) << 8);
    });
}

std::size_t utf16_length(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < s.size();) n += next_code_point(s, pos) >= 0x10000 ? 2 : 1;
    return n;
}

std::string_view utf16_prefix(std::string_view s, std::size_t units) {
    std::size_t n = 0, pos = 0;
    while (pos < s.size()) {
        std::size_t next = pos;
        const std::size_t need = next_code_point(s, next) >= 0x10000 ? 2 : 1;
        if (n + need > units) break;
        n += need;
        pos = next;
    }
    return s.substr(0, pos);
}

std::string lower_ascii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

}  // namespace text
