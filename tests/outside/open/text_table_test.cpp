// CSV or tab-separated text under a .xls name.
#include <gtest/gtest.h>

#include "outside/open/open.h"
#include "outside/sheet/error.h"

namespace {

sheet::Workbook read_text(const std::string& bytes) { return workbook_io::read_text_table(bytes); }

TEST(TextTable, ReadsAsExcelOpensIt) {
    struct Case {
        const char* what;
        // A zero byte ends a C string, so the UTF-16 cases pass their length of 10: a two-byte
        // mark and four two-byte characters. Their literals are split before the 1, as \0 and 1
        // together would be read as one octal escape.
        std::string bytes;
        // Numbers lose leading zeros (00123 is 123) and, between tabs, a comma may group digits
        // (1,234 is 1234).
        std::vector<std::vector<sheet::Value>> cells;  // row by row, from A1
    } cases[] = {
        {"CSV, UTF-8 with BOM", "\xEF\xBB\xBF编码,数量\r\n00123,5\r\n", {{std::string("编码"), std::string("数量")}, {123.0, 5.0}}},
        {"CSV, no BOM, quotes", "a,\"b,\"\"c\"\"\"\n\"line\nbreak\",-1.5\n",
         {{std::string("a"), std::string("b,\"c\"")}, {std::string("line\nbreak"), -1.5}}},
        {"tab-separated GBK", "\xC5\xCC\xB5\xE3\t6901234567890\n\t1,234\n",
         {{std::string("盘点"), 6901234567890.0}, {sheet::Value(), 1234.0}}},
        {"UTF-16LE with BOM (Unicode text)", std::string("\xFF\xFE" "a\0\t\0" "1\0\n\0", 10), {{std::string("a"), 1.0}}},
        {"UTF-16BE with BOM", std::string("\xFE\xFF\0a\0\t\0" "1\0\n", 10), {{std::string("a"), 1.0}}},
        {"gaps and a last line without newline", "x,,y\n\n,z", {{std::string("x"), sheet::Value(), std::string("y")}, {}, {sheet::Value(), std::string("z")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sheet::Workbook wb = read_text(c.bytes);
        ASSERT_EQ(wb.sheet_count(), 1);
        const auto& s = wb.sheet(1);
        EXPECT_EQ(s.last_row(), int(c.cells.size()));
        // An empty inner list checks no cell but still counts towards last_row: the gaps case has
        // three rows, the blank one included.
        for (std::size_t r = 0; r < c.cells.size(); ++r)
            for (std::size_t col = 0; col < c.cells[r].size(); ++col)
                EXPECT_EQ(s.value(int(r) + 1, int(col) + 1), c.cells[r][col]) << "row " << r + 1 << " col " << col + 1;
    }
}

TEST(TextTable, RefusesBinaryBytes) {
    try {
        // The length keeps the zero byte and the one after it, which a plain literal would cut
        // off.
        read_text(std::string("\x01\x02\x00\x03", 4));
        ADD_FAILURE() << "opened";
    } catch (const sheet::WorkbookError& e) {
        EXPECT_EQ(e.number(), sheet::error_number::kNotAWorkbook);
    }
}

}  // namespace
