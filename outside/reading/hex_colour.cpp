/*
 * Reads a colour from hex text strictly: a wrong length or a single character that is no hex digit
 * gives no colour at all.
 */
#include "outside/reading/hex_colour.h"

#include <cstdint>

namespace reading {

namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<sheet::Rgb> parse_hex_colour(std::string_view t) {
    if (!t.empty() && t[0] == '#') t.remove_prefix(1);
    if (t.size() == 8) t.remove_prefix(2);
    if (t.size() != 6) return std::nullopt;
    std::uint32_t v = 0;
    for (char c : t) {
        int d = hex_digit(c);
        if (d < 0) return std::nullopt;
        v = v * 16 + std::uint32_t(d);
    }
    // Red sits in the top byte: "FFADD8E6" loses its first two digits and gives 173, 216, 230.
    return sheet::Rgb{std::uint8_t(v >> 16), std::uint8_t((v >> 8) & 0xFF), std::uint8_t(v & 0xFF)};
}

}  // namespace reading
