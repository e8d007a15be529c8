#pragma once
// UTF-8 texts as the wide strings of the Windows API (UTF-16 in wchar_t).
#include <string>
#include <string_view>

#include "outside/text/unicode.h"

namespace print {

inline std::wstring wide(std::string_view s) {
    const std::u16string u = text::utf8_to_utf16(s);
    return std::wstring(u.begin(), u.end());
}

inline std::string utf8_of(std::wstring_view s) { return text::utf16_to_utf8(std::u16string(s.begin(), s.end())); }

}  // namespace print
