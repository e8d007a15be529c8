#pragma once
// The one place where UTF-8 texts become paths of this machine and back. On Windows a path is
// built from UTF-16 (a std::filesystem::path made from a std::string would read it byte by byte
// or in the ANSI code page and mangle Chinese names).
#include <filesystem>
#include <string>
#include <string_view>

#include "outside/text/wide_text.h"

namespace files {

std::filesystem::path native_path(std::string_view utf8);
std::string utf8_of(const std::filesystem::path& path);

#ifdef _WIN32
using text::narrow;
using text::widen;
#endif

}  // namespace files
