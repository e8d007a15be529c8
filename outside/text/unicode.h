#pragma once
// UTF-8 and UTF-16: the system's texts are UTF-8; Windows, NTFS, BIFF and shell links speak UTF-16.
// One decoder for all of them. A malformed sequence (a stray continuation byte, a lead byte C0,
// C1 or F5-FF, an overlong form, a surrogate, a value above U+10FFFF, a sequence cut short)
// reads as one U+FFFD and never throws.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace text {

inline constexpr char32_t kReplacement = 0xFFFD;

namespace detail {
char32_t next_code_point_beyond_ascii(std::string_view utf8, std::size_t& pos, bool& malformed);
}

// Decodes the character at `pos` and moves `pos` past it; `malformed` tells a U+FFFD that stands
// for bad bytes from one that was written.
inline char32_t next_code_point(std::string_view utf8, std::size_t& pos, bool& malformed) {
    const auto lead = static_cast<std::uint8_t>(utf8[pos]);
    malformed = false;
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    return detail::next_code_point_beyond_ascii(utf8, pos, malformed);
}
inline char32_t next_code_point(std::string_view utf8, std::size_t& pos) {
    bool malformed;
    return next_code_point(utf8, pos, malformed);
}

// The UTF-8 form of a character at `p`, which has room for four bytes; returns the end of what it
// wrote. Surrogates and values beyond U+10FFFF are written as U+FFFD.
char* put_utf8(char* p, char32_t c);
void append_utf8(std::string& out, char32_t c);

bool is_valid_utf8(std::string_view bytes);
// The same for the first bytes of a longer text: the slice may end inside a character.
bool is_valid_utf8_start(std::string_view slice);

std::u16string utf8_to_utf16(std::string_view utf8);
// A lone surrogate becomes U+FFFD.
std::string utf16_to_utf8(std::u16string_view utf16);
// UTF-16LE bytes (a shell link's or a BIFF record's) appended as UTF-8; an odd last byte is dropped.
void append_utf16le_as_utf8(std::string& out, std::string_view bytes);

// Characters as Excel counts them: UTF-16 code units, as utf8_to_utf16 would make them.
std::size_t utf16_length(std::string_view utf8);
// The longest prefix of at most `units` UTF-16 code units, cut between characters.
std::string_view utf16_prefix(std::string_view utf8, std::size_t units);

// ASCII letters in lower case, other bytes as they are (names of tags, charsets, sheets).
std::string lower_ascii(std::string_view);

}  // namespace text
