#pragma once
// BIFF strings: XLUnicodeString and its short form (BIFF8) [MS-XLS 2.5.294, 2.5.240], 8-bit
// strings in the workbook's code page (BIFF5), and the shared string table with its CONTINUE
// pieces [MS-XLS 2.4.265, 2.5.293].
#include <string>
#include <vector>

#include "outside/xls/biff_records.h"
#include "outside/xls/byte_cursor.h"
#include "outside/sheet/value.h"

namespace xls {

enum class LengthField { Byte, Word };

// BIFF8: cch, flags (fHighByte, fExtSt, fRichSt), then characters; run and phonetic data skipped.
std::string read_unicode_string(Cursor&, LengthField);
// BIFF5/7: cch and bytes in the code page.
std::string read_byte_string(Cursor&, LengthField, int code_page);

// Reads strings whose characters may continue into the next CONTINUE record, where a repeated
// option byte gives the new piece's fHighByte [MS-XLS 2.5.293].
class PieceReader {
public:
    explicit PieceReader(const Record&);
    bool at_end();
    std::string rich_extended_string();  // XLUnicodeRichExtendedString
    void rich_extended_string(std::string& out);  // the same, into a reused buffer
    std::string unicode_string();        // XLUnicodeString (STRING record)
    std::uint16_t u16();

private:
    std::uint8_t u8();
    void skip(std::size_t);
    std::string characters(std::size_t count, bool high_byte);
    void characters(std::size_t count, bool high_byte, std::string& out);
    bool next_piece();

    std::vector<std::string_view> pieces_;
    std::size_t piece_ = 0, pos_ = 0;
};

// The SST's strings in order. The unique count in the header is not trusted (gh548 in the
// public corpus undercounts); reading stops where the data ends.
std::vector<sheet::Value> read_shared_strings(const Record& sst);

}  // namespace xls
