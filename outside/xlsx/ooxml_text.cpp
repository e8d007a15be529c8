#include "ooxml_text.h"

#include <cstdint>

namespace xlsx {

namespace {

constexpr char32_t kBad = 0xFFFFFFFF;

// Decodes one UTF-8 sequence at s[i]; advances i. Overlong forms, surrogates and truncated
// sequences give kBad (and consume one byte).
char32_t next_code_point(std::string_view s, std::size_t& i) {
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    if (c < 0x80) { ++i; return c; }
    int len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
    if (len == 0 || c > 0xF4 || i + len > s.size()) { ++i; return kBad; }
    char32_t cp = c & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        unsigned char t = b(i + k);
        if ((t & 0xC0) != 0x80) { ++i; return kBad; }
        cp = (cp << 6) | (t & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { ++i; return kBad; }
    i += len;
    return cp;
}

bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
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

std::string lower_ascii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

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
        i += 7;
        if (unit >= 0xD800 && unit <= 0xDBFF && escape_at(s, i)) {
            char32_t low = 0;
            for (int k = 2; k < 6; ++k) low = low * 16 + hex_value(s[i + k]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                i += 7;
                append_utf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                continue;
            }
        }
        if (unit >= 0xD800 && unit <= 0xDFFF) unit = 0xFFFD;
        append_utf8(out, unit);
    }
    return out;
}

std::size_t utf16_length(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s) {
        if ((c & 0xC0) != 0x80) ++n;  // one per lead byte
        if (c >= 0xF0) ++n;           // a surrogate pair
    }
    return n;
}

std::string_view utf16_prefix(std::string_view s, std::size_t units) {
    std::size_t n = 0, i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t need = c >= 0xF0 ? 2 : 1;
        if (n + need > units) break;
        n += need;
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return s.substr(0, i);
}

}  // namespace xlsx
