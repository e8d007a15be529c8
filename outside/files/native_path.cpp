/*
 * Converts UTF-8 texts to paths and back, by way of UTF-16 on Windows and with the bytes passed on
 * unchanged elsewhere.
 */
#include "native_path.h"

namespace files {

#ifdef _WIN32
std::filesystem::path native_path(std::string_view utf8) { return std::filesystem::path(widen(utf8)); }
std::string utf8_of(const std::filesystem::path& path) { return narrow(path.native()); }
#else
std::filesystem::path native_path(std::string_view utf8) { return std::filesystem::path(std::string(utf8)); }
std::string utf8_of(const std::filesystem::path& path) { return path.native(); }
#endif

}  // namespace files
