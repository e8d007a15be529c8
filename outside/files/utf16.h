#pragma once
// UTF-8 <-> UTF-16, the two encodings the system meets: its own texts and paths are UTF-8,
// Windows and NTFS speak UTF-16. Malformed input never throws: it becomes U+FFFD.
#include <string>
#include <string_view>

namespace files {

std::u16string utf8_to_utf16(std::string_view utf8);
std::string utf16_to_utf8(std::u16string_view utf16);

}  // namespace files
