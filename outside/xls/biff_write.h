#pragma once
// Writing BIFF8 records: headers with their length filled in afterwards, and strings.
#include <cstdint>
#include <string>
#include <string_view>

#include "outside/sheet/error.h"
#include "outside/xls/byte_cursor.h"

namespace xls {

// Opens a record; close() fills in its length. The stream offset of a record is w.size() before
// begin(), which is what BOUNDSHEET, INDEX and EXTSST point at.
class RecordScope {
public:
    RecordScope(ByteWriter& w, std::uint16_t type) : w_(w), start_(w.size()) {
        w.u16(type);
        w.u16(0);
    }
    ~RecordScope() { w_.patch_u16(start_ + 2, unsigned(w_.size() - start_ - 4)); }
    RecordScope(const RecordScope&) = delete;
    RecordScope& operator=(const RecordScope&) = delete;

private:
    ByteWriter& w_;
    std::size_t start_;
};

inline void record_u16(ByteWriter& w, std::uint16_t type, unsigned value) {
    w.u16(type);
    w.u16(2);
    w.u16(value);
}

// XLUnicodeString (Word) or ShortXLUnicodeString (Byte): compressed when every character is
// below U+0100, UTF-16LE otherwise. The caller checks the length against the field.
enum class StringLength { Byte, Word };
void write_unicode_string(ByteWriter&, std::string_view utf8, StringLength);

// The staff's message for a workbook that .xls cannot hold.
[[noreturn]] void cannot_write(int number, std::string description);

}  // namespace xls
