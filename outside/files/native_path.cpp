#include "native_path.h"

#include "outside/text/unicode.h"

namespace files {

#ifdef _WIN32
std::wstring widen(std::string_view utf8) {
    const std::u16string u = text::utf8_to_utf16(utf8);
    return std::wstring(u.begin(), u.end());
}

std::string narrow(std::wstring_view wide) {
    return text::utf16_to_utf8(std::u16string(wide.begin(), wide.end()));
}

std::filesystem::path native_path(std::string_view utf8) { return std::filesystem::path(widen(utf8)); }
std::string utf8_of(const std::filesystem::path& path) { return narrow(path.native()); }
#else
std::filesystem::path native_path(std::string_view utf8) { return std::filesystem::path(std::string(utf8)); }
std::string utf8_of(const std::filesystem::path& path) { return path.native(); }
#endif

}  // namespace files
