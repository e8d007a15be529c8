#pragma once
// Buffers of bytes (a whole export read into memory, a workbook or archive being written) are
// touched page by page as they fill. On this kind of machine a fault per 4 KB page costs more
// than the bytes themselves, so a large buffer asks for large pages before its first touch:
// measured, reading or writing a 100,000-row .xls takes twice as long without.
#include <cstddef>
#include <string>

namespace text {

// Room for `n` bytes in `s`; when that is large, backed by large pages where the system can.
void reserve_bytes(std::string& s, std::size_t n);

}  // namespace text
