/*
 * Escapes UTF-8 text for XML output and undoes the _xHHHH_ form on reading. Both writers alternate
 * between copying a stretch of plain characters in one piece and handling the character that
 * stopped it. The element writer and the decoder share escape_at, so what one guards as a
 * look-alike escape is exactly what the other would have decoded.
 */
#include "ooxml_text.h"

#include <cstdint>

#include "outside/text/unicode.h"

namespace xlsx {

namespace {

// Decodes one character at s[i]; malformed bytes give kBad.
constexpr char32_t kBad = 0xFFFFFFFF;
// kBad lies above the Unicode range, so a genuine U+FFFD in the input stays distinguishable from
// malformed bytes. The append loops depend on i moving forward even when the bytes are malformed.
char32_t next_code_point(std::string_view s, std::size_t& i) {
    bool malformed;
    const char32_t c = text::next_code_point(s, i, malformed);
    return malformed ? kBad : c;
}

bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
// Expects a character that is_hex accepted: 'F' becomes 'f', 5 past 'a', giving 15.
int hex_value(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

// "_xHHHH_" at s[i]?
bool escape_at(std::string_view s, std::size_t i) {
    if (i + 7 > s.size() || s[i] != '_' || s[i + 1] != 'x' || s[i + 6] != '_') return false;
    return is_hex(s[i + 2]) && is_hex(s[i + 3]) && is_hex(s[i + 4]) && is_hex(s[i + 5]);
}

void append_escape(std::string& out, char32_t unit) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += "_x";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
    out += '_';
}

bool plain_ascii(unsigned char c) { return c >= 0x20 && c < 0x80 && c != '&' && c != '<' && c != '>' && c != '"' && c != '_'; }

}  // namespace

void append_xml_text(std::string& out, std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        // What goes out as it is, in one piece: plain ASCII and well-formed characters beyond it
        // (a Chinese name is one run, not a copy per character).
        std::size_t run = i;
        while (run < s.size()) {
            unsigned char c = static_cast<unsigned char>(s[run]);
            if (plain_ascii(c)) {
                ++run;
                continue;
            }
            if (c < 0x80) break;
            std::size_t next = run;
            char32_t cp = next_code_point(s, next);
            if (cp == kBad || cp == 0xFFFE || cp == 0xFFFF) break;
            run = next;
        }
        out.append(s.data() + i, run - i);
        i = run;
        if (i == s.size()) break;
        char c = s[i];
        switch (c) {
        case '&': out += "&amp;"; ++i; continue;
        case '<': out += "&lt;"; ++i; continue;
        case '>': out += "&gt;"; ++i; continue;
        case '"': out += '"'; ++i; continue;
        case '_':
            // Only the underscore is replaced: _x0041_ goes out as _x005F_x0041_, which decodes
            // back to the same text. The closing underscore is tested in its turn, since it may
            // open another escape.
            if (escape_at(s, i)) out += "_x005F_";
            else out += '_';
            ++i;
            continue;
        default: break;
        }
        std::size_t start = i;
        char32_t cp = next_code_point(s, i);
        if (cp == kBad) out += "\xEF\xBF\xBD";
        else if (cp == '\t' || cp == '\n') out += char(cp);
        else if (cp < 0x20 || cp == 0xFFFE || cp == 0xFFFF) append_escape(out, cp);
        else out.append(s.data() + start, i - start);
    }
}

void append_xml_attr(std::string& out, std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t run = i;
        while (run < s.size() && (plain_ascii(static_cast<unsigned char>(s[run])) || s[run] == '_')) ++run;
        out.append(s.data() + i, run - i);
        i = run;
        if (i == s.size()) break;
        switch (s[i]) {
        case '&': out += "&amp;"; ++i; continue;
        case '<': out += "&lt;"; ++i; continue;
        case '>': out += "&gt;"; ++i; continue;
        case '"': out += "&quot;"; ++i; continue;
        // A literal tab or line break in an attribute value would be normalised to a space by an
        // XML parser; a character reference survives.
        case '\t': out += "&#9;"; ++i; continue;
        case '\n': out += "&#10;"; ++i; continue;
        case '\r': out += "&#13;"; ++i; continue;
        default: break;
        }
        std::size_t start = i;
        char32_t cp = next_code_point(s, i);
        if (cp == kBad) out += "\xEF\xBF\xBD";
        else if (cp < 0x20 || cp == 0xFFFE || cp == 0xFFFF) continue;
        else out.append(s.data() + start, i - start);
    }
}

std::string decode_escapes(std::string_view s) {
    if (s.find("_x") == std::string_view::npos) return std::string(s);
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        if (!escape_at(s, i)) {
            out += s[i++];
            continue;
        }
        char32_t unit = 0;
        for (int k = 2; k < 6; ++k) unit = unit * 16 + hex_value(s[i + k]);
        // Stepping over the whole escape keeps its result from being matched again, so
        // _x005F_x0041_ yields the literal text _x0041_.
        i += 7;
        // Two adjacent escapes may form a surrogate pair: _xD83D__xDE00_ gives 0x10000 + 0xF400 +
        // 0x200 = U+1F600. If the second is not a low half, i stays before it and it is decoded on
        // its own.
        if (unit >= 0xD800 && unit <= 0xDBFF && escape_at(s, i)) {
            char32_t low = 0;
            for (int k = 2; k < 6; ++k) low = low * 16 + hex_value(s[i + k]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                i += 7;
                text::append_utf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                continue;
            }
        }
        // An unpaired surrogate has no valid UTF-8 form.
        if (unit >= 0xD800 && unit <= 0xDFFF) unit = 0xFFFD;
        text::append_utf8(out, unit);
    }
    return out;
}

}  // namespace xlsx
