#pragma once
// Real paths of this machine from and to UTF-8 text, through char8_t: MinGW and MSVC read a
// std::string path in the ANSI code page and mangle Chinese names.
#include <filesystem>
#include <string>
#include <string_view>

namespace app {

inline std::filesystem::path path_from_utf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string utf8_of(const std::filesystem::path& path) {
    std::u8string s = path.u8string();
    return std::string(s.begin(), s.end());
}

}  // namespace app
