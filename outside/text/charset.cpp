#include "outside/text/charset.h"

#include "outside/text/code_pages.h"
#include "outside/text/unicode.h"

namespace text {

namespace {
bool starts_with(std::string_view bytes, std::string_view mark) { return bytes.substr(0, mark.size()) == mark; }
}  // namespace

Charset sniff_charset(std::string_view bytes, std::size_t judged) {
    if (starts_with(bytes, "\xEF\xBB\xBF")) return Charset::Utf8;
    if (starts_with(bytes, "\xFF\xFE")) return Charset::Utf16LE;
    if (starts_with(bytes, "\xFE\xFF")) return Charset::Utf16BE;
    if (judged >= bytes.size()) return is_valid_utf8(bytes) ? Charset::Utf8 : Charset::Gbk;
    return is_valid_utf8_start(bytes.substr(0, judged)) ? Charset::Utf8 : Charset::Gbk;
}

Charset declared_charset(std::string_view head, Charset fallback) {
    if (starts_with(head, "\xFF\xFE")) return Charset::Utf16LE;
    if (starts_with(head, "\xFE\xFF")) return Charset::Utf16BE;
    const std::string h = lower_ascii(head.substr(0, 4096));
    for (std::string_view key : {"encoding=", "charset="}) {
        std::size_t at = h.find(key);
        if (at == std::string::npos) continue;
        at += key.size();
        while (at < h.size() && (h[at] == '"' || h[at] == '\'' || h[at] == ' ')) ++at;
        const std::string_view name = std::string_view(h).substr(at, 16);
        if (name.starts_with("gb") || name.starts_with("x-gbk") || name.starts_with("cp936") ||
            name.starts_with("windows-936"))
            return Charset::Gbk;
        if (name.starts_with("utf-16") || name.starts_with("unicode")) return fallback;
        if (name.starts_with("utf")) return Charset::Utf8;
    }
    return fallback;
}

std::string to_utf8(std::string_view bytes, Charset charset) {
    // A UTF-8 byte order mark outweighs what a declaration says.
    if (starts_with(bytes, "\xEF\xBB\xBF")) return std::string(bytes.substr(3));
    std::string out;
    switch (charset) {
    case Charset::Utf8: return std::string(bytes);
    case Charset::Gbk: return gbk_to_utf8(bytes);
    case Charset::Utf16LE:
        if (starts_with(bytes, "\xFF\xFE")) bytes.remove_prefix(2);
        append_utf16le_as_utf8(out, bytes);
        return out;
    case Charset::Utf16BE: {
        if (starts_with(bytes, "\xFE\xFF")) bytes.remove_prefix(2);
        std::string swapped(bytes.size() & ~std::size_t(1), '\0');
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) swapped[i] = bytes[i + 1], swapped[i + 1] = bytes[i];
        append_utf16le_as_utf8(out, swapped);
        return out;
    }
    }
    return out;
}

}  // namespace text
