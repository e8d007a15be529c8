#pragma once
// UTF-8 and UTF-16 conversions the codecs share. Malformed input becomes U+FFFD, never a fault.
#include <string>
#include <string_view>

namespace xls {

void append_utf8(std::string& out, char32_t c);
// The same at `p`, which has room for four bytes; returns the end of what it wrote.
char* put_utf8(char* p, char32_t c);
// Decodes one code point at `pos` and advances it; U+FFFD for a malformed sequence.
char32_t next_code_point(std::string_view utf8, std::size_t& pos);
bool is_valid_utf8(std::string_view);
std::u16string utf8_to_utf16(std::string_view);
std::string utf16_to_utf8(std::u16string_view);
// Counts UTF-16 code units, as Excel counts characters.
std::size_t utf16_length(std::string_view utf8);

}  // namespace xls
