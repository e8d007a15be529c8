// workbook_io::read opens what Excel opens under a .xls name, by its bytes: BIFF in a compound file
// or bare, an .xlsx package, SpreadsheetML 2003, an HTML table, CSV or tab-separated text.
#include <gtest/gtest.h>

#include "outside/open/open.h"
#include "outside/sheet/error.h"
#include "outside/xls/cfb_writer.h"
#include "outside/xls/xls.h"
#include "outside/xlsx/xlsx.h"

namespace {

// One text cell and one number cell, so that each shape is checked for both types. The 13-digit
// number is below 2^53 and a double holds it exactly.
sheet::Workbook one_cell(const std::string& text) {
    auto wb = sheet::Workbook::with_one_sheet("Sheet1");
    wb.sheet(1).set_value(1, 1, text);
    wb.sheet(1).set_value(1, 2, 6901234567890.0);
    return wb;
}

TEST(Open, OpensEveryShape) {
    // The bare stream is cut out of this file: the header of a compound file with 512-byte sectors
    // fills the first 512 bytes, and the test counts on the writer placing the BIFF stream
    // straight after it. The GBK case spells the same two characters as the others in raw bytes,
    // with no mark to announce the encoding.
    std::string xls_file = xls::write_workbook(one_cell("盘点"));
    struct Case {
        const char* what;
        std::string bytes;
        sheet::FileFormat format;
    } cases[] = {
        {"xls", xls_file, sheet::FileFormat::Xls},
        {"bare BIFF stream", xls_file.substr(512, 4096), sheet::FileFormat::Xls},
        {"xlsx", xlsx::write_workbook(one_cell("盘点")), sheet::FileFormat::Xlsx},
        {"SpreadsheetML 2003",
         "<?xml version=\"1.0\"?>\n<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
         "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"><Worksheet ss:Name=\"Sheet1\"><Table><Row>"
         "<Cell><Data ss:Type=\"String\">盘点</Data></Cell><Cell><Data ss:Type=\"Number\">6901234567890</Data></Cell>"
         "</Row></Table></Worksheet></Workbook>",
         sheet::FileFormat::Other},
        {"HTML table",
         "<html><head><meta charset=\"utf-8\"></head><body><table><tr><td>盘点</td><td>6901234567890</td></tr>"
         "</table></body></html>",
         sheet::FileFormat::Other},
        {"CSV with BOM", "\xEF\xBB\xBF盘点,6901234567890\r\n", sheet::FileFormat::Other},
        {"tab-separated GBK", "\xC5\xCC\xB5\xE3\t6901234567890\r\n", sheet::FileFormat::Other},
    };
    // An error is caught and recorded per case, so one shape that fails to open doesn't keep the
    // later ones from being tried.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            sheet::Workbook wb = workbook_io::read(c.bytes);
            EXPECT_EQ(wb.sheet(1).value(1, 1), sheet::Value(std::string("盘点")));
            EXPECT_EQ(wb.sheet(1).value(1, 2), sheet::Value(6901234567890.0));
            // Other in the table means that source_format is not checked for that shape; just the
            // cell values are.
            if (c.format != sheet::FileFormat::Other) {
                EXPECT_EQ(wb.source_format, c.format);
            }
        } catch (const sheet::WorkbookError& e) {
            ADD_FAILURE() << e.description();
        }
    }
}

// The encrypted case is a compound file whose stream is named EncryptedPackage and filled with the
// letter 'e', so the password error must come from the container's shape, not from an attempt to
// decrypt. In the binary case the literal is split after \x7F because the E would otherwise be
// read as another hex digit, and the length 9 is given so that the zero bytes at the end are kept.
TEST(Open, RefusesWhatIsNoWorkbook) {
    struct Case {
        const char* what;
        std::string bytes;
        int number;
    } cases[] = {
        {"empty file", "", sheet::error_number::kNotAWorkbook},
        {"other XML", "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\"/>",
         sheet::error_number::kNotAWorkbook},
        {"binary bytes", std::string("\x7F" "ELF\x02\x01\x01\x00\x00", 9), sheet::error_number::kNotAWorkbook},
        {"encrypted .xlsx", xls::write_compound_file(u"EncryptedPackage", std::string(4096, 'e')),
         sheet::error_number::kPasswordProtected},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // The returned workbook is dropped: returning at all is the failure, and the number in
            // the exception is what gets compared.
            workbook_io::read(c.bytes);
            ADD_FAILURE() << "opened";
        } catch (const sheet::WorkbookError& e) {
            EXPECT_EQ(e.number(), c.number) << e.description();
        }
    }
}

}  // namespace
