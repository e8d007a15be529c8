#pragma once
// The system's ANSI code page, for the text files that the back office imports: Windows' own
// (GBK on Chinese Windows); elsewhere GBK. Conversions between known code pages are
// outside/text's, the same on every platform.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace files {

// No result when a character has no form in the code page.
std::optional<std::string> utf8_to_ansi(std::string_view utf8);
// Lines in the ANSI code page, each ended by CR LF; none when one of them cannot be held.
std::optional<std::string> ansi_lines(const std::vector<std::string>& lines);

}  // namespace files
