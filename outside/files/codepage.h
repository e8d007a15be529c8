#pragma once
// The system's ANSI code page, for the text files that the back office imports: Windows' own
// (GBK on Chinese Windows); elsewhere GBK. Conversions between known code pages are
// outside/text's, the same on every platform.
#include <optional>
#include <string>
#include <string_view>

namespace files {

// No result when a character has no form in the code page.
std::optional<std::string> utf8_to_ansi(std::string_view utf8);

}  // namespace files
