#pragma once
// UTF-8 decoding and encoding for the .lnk writer and the JSON lines; a malformed sequence
// decodes as U+FFFD so that what we write stays well formed.
#include <string>
#include <string_view>

namespace app {

std::u32string code_points(std::string_view utf8);
std::u16string utf16_of(std::string_view utf8);
void append_utf8(std::string& out, char32_t cp);

}  // namespace app
