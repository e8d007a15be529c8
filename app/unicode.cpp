/*
 * Converts between UTF-8 and code points by hand. code_points does the checking and puts U+FFFD
 * for each byte it cannot use; utf16_of builds on it, so it sees only valid code points and need
 * not check again.
 */
#include "unicode.h"

namespace app {

std::u32string code_points(std::string_view utf8) {
    std::u32string out;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    // The smallest code point for each count of extra bytes. A smaller result is an overlong form:
    // C0 80 decodes to 0, below 0x80, and is refused.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    while (p < end) {
        unsigned char c = *p;
        int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        // The lead byte and its extra bytes must all lie before end; otherwise the loop below
        // would read past the text.
        bool ok = extra >= 0 && end - p > extra;
        char32_t cp = 0;
        if (ok) cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        for (int i = 1; ok && i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (p[i] & 0x3F);
        }
        if (ok && (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        out.push_back(ok ? cp : U'\uFFFD');
        // A bad sequence moves on by one byte only, so that good text after it survives: E4 B8 41
        // gives U+FFFD twice, then "A".
        p += ok ? extra + 1 : 1;
    }
    return out;
}

std::u16string utf16_of(std::string_view utf8) {
    std::u16string out;
    for (char32_t cp : code_points(utf8)) {
        if (cp >= 0x10000) {
            // A surrogate pair carries 20 bits, ten in each half: U+1F600 leaves 0xF600, which
            // gives D83D and DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

// Expects a valid code point, as code_points returns. The lead byte carries the top bits and each
// further byte six more: U+4E2D becomes E4 B8 AD.
void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace app
