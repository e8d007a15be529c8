/*
 * Picks the charset of an XML or HTML export from its byte order mark or its declaration, checks
 * bytes for UTF-8 form and turns them into UTF-8 text. The Charset that declared_charset finds is
 * what to_utf8 takes. A UTF-8 mark on the bytes overrules that choice, and UTF-16 input comes back
 * unchanged.
 */
#include "text_encoding.h"

#include "ooxml_text.h"
#include "outside/xls/codepage.h"

namespace xlsx {

Charset declared_charset(std::string_view head, Charset fallback) {
    if (head.size() >= 2 && ((head[0] == '\xFF' && head[1] == '\xFE') || (head[0] == '\xFE' && head[1] == '\xFF')))
        return Charset::Utf16;
    std::string h = lower_ascii(head.substr(0, 4096));
    for (const char* key : {"encoding=", "charset="}) {
        std::size_t at = h.find(key);
        if (at == std::string::npos) continue;
        at += std::char_traits<char>::length(key);
        while (at < h.size() && (h[at] == '"' || h[at] == '\'' || h[at] == ' ')) ++at;
        std::string_view name = std::string_view(h).substr(at, 16);
        // The name is matched by its start, so "gb" covers gbk, gb2312 and gb18030.
        if (name.starts_with("gb") || name.starts_with("x-gbk") || name.starts_with("cp936") ||
            name.starts_with("windows-936"))
            return Charset::Gbk;
        if (name.starts_with("utf-16") || name.starts_with("unicode")) return fallback;  // a BOM would say so
        if (name.starts_with("utf")) return Charset::Utf8;
    }
    return fallback;
}

bool valid_utf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int len = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
        // A sequence cut off by the end of the text counts as invalid, so the loop below cannot
        // read past it.
        if (len == 0 || (c >= 0xE0 && c < 0xF0 && len != 3) || i + std::size_t(len) > s.size()) return false;
        for (int k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + std::size_t(k)]) & 0xC0) != 0x80) return false;
        i += std::size_t(len);
    }
    return true;
}

std::string to_utf8(std::string_view bytes, Charset charset) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
        // The mark outweighs a declared GBK; decoding as GBK would garble the text.
        charset = Charset::Utf8;
    }
    if (charset == Charset::Gbk) return xls::gbk_to_utf8(bytes);
    return std::string(bytes);
}

}  // namespace xlsx
