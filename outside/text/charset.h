#pragma once
// Which charset a text file or export is in. Back offices save CSV, XML and HTML exports in
// UTF-8 (with or without a byte order mark), in GBK, or now and then in UTF-16.
#include <cstddef>
#include <string>
#include <string_view>

namespace text {

enum class Charset { Utf8, Gbk, Utf16LE, Utf16BE };

// A byte order mark decides; otherwise bytes that are UTF-8 throughout are UTF-8 and anything
// else GBK. Only the first `judged` bytes are looked at, wherever that cut falls in a character.
Charset sniff_charset(std::string_view bytes, std::size_t judged = std::string_view::npos);

// The charset that an XML declaration (encoding="…") or an HTML meta tag (charset=…) in `head`
// names; `fallback` when none does, or when it names UTF-16 without a byte order mark.
Charset declared_charset(std::string_view head, Charset fallback);

// The text in UTF-8, its byte order mark dropped.
std::string to_utf8(std::string_view bytes, Charset charset);

}  // namespace text
