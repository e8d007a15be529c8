#pragma once
// UTF-8 texts as the wide strings of the Windows API (UTF-16 in a 16-bit wchar_t) and back.
#include <string>
#include <string_view>

#include "unicode.h"

namespace text {

#ifdef _WIN32
static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline std::wstring widen(std::string_view utf8) {
    const std::u16string u = utf8_to_utf16(utf8);
    return std::wstring(u.begin(), u.end());
}

inline std::string narrow(std::wstring_view wide) { return utf16_to_utf8(std::u16string(wide.begin(), wide.end())); }
#endif

}  // namespace text
