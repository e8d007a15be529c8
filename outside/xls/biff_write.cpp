/*
 * Encodes text as BIFF8 strings and raises the error for content that .xls cannot hold.
 */
#include "outside/xls/biff_write.h"

#include "outside/text/unicode.h"

namespace xls {

void write_unicode_string(ByteWriter& w, std::string_view utf8, StringLength len) {
    std::u16string units = text::utf8_to_utf16(utf8);
    bool high = false;
    // One character above U+00FF widens the whole string: "AB" takes 2 bytes, "AΩ" takes 4.
    for (char16_t c : units) high |= c > 0xFF;
    if (len == StringLength::Byte) w.u8(unsigned(units.size()));
    else w.u16(unsigned(units.size()));
    w.u8(high ? 1 : 0);
    for (char16_t c : units) {
        if (high) w.u16(c);
        else w.u8(c);
    }
}

void cannot_write(int number, std::string description) {
    throw sheet::WorkbookError(number, "无法保存为 .xls：" + std::move(description));
}

}  // namespace xls
