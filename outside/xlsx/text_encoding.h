#pragma once
// Bytes of an XML or HTML export in UTF-8: a UTF-8 BOM is dropped; a declared GBK/GB2312/GB18030
// charset (or bytes that are not UTF-8 at all, as Chinese back offices save them) go through
// the GBK table.
#include <string>
#include <string_view>

namespace xlsx {

enum class Charset { Utf8, Gbk, Utf16 };

// The charset named in an XML declaration or an HTML meta tag near the start; `fallback` when none.
Charset declared_charset(std::string_view head, Charset fallback);
bool valid_utf8(std::string_view);
// The text in UTF-8 (UTF-16 is left to the XML parser).
std::string to_utf8(std::string_view bytes, Charset charset);

}  // namespace xlsx
