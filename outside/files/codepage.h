#pragma once
// Chinese Windows code page 936 (GBK, with the euro sign at 0x80) and the system's ANSI code page.
// The exports of Chinese stores, old .xls files (BIFF5 code page 936) and the text files the
// back office imports use it.
#include <optional>
#include <string>
#include <string_view>

namespace files {

// Bytes that are no character of code page 936 become U+FFFD.
std::string gbk_to_utf8(std::string_view gbk);
// No result when a character has no form in code page 936.
std::optional<std::string> utf8_to_gbk(std::string_view utf8);
// The ANSI code page of the system: Windows' own (GBK on Chinese Windows); GBK elsewhere.
std::optional<std::string> utf8_to_ansi(std::string_view utf8);

}  // namespace files
