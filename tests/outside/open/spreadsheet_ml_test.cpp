// SpreadsheetML 2003 as back offices save it under a .xls name.
#include <gtest/gtest.h>

#include "outside/open/open.h"
#include "outside/reading/read_error.h"
#include "outside/text/code_pages.h"
#include "tests/support/test_files.h"

namespace {

using namespace sheet;

// The tests on this class share one workbook, parsed once from the exported file before the first
// of them and deleted after the last. They only look at it and must keep to that, as a change made
// by one would reach the next.
class SpreadsheetMl : public testing::Test {
protected:
    static void SetUpTestSuite() {
        wb = new Workbook(workbook_io::read_spreadsheet_ml(test_support::read_file("tests/outside/open/fixtures/spreadsheet_ml_export.xml")));
    }
    static void TearDownTestSuite() { delete wb; }
    static Workbook* wb;
};
Workbook* SpreadsheetMl::wb = nullptr;

TEST_F(SpreadsheetMl, ReadsValuesByTypeAndIndex) {
    ASSERT_EQ(wb->sheet_count(), 2);
    const Sheet& s = wb->sheet(1);
    EXPECT_EQ(s.name(), "预盘单");
    EXPECT_EQ(s.value(1, 1), Value(std::string("星河机场店 预盘单")));
    EXPECT_EQ(s.value(2, 5), Value(std::string("数量")));  // ss:Index skips C and D
    EXPECT_TRUE(is_empty(s.value(2, 3)));
    EXPECT_EQ(s.value(3, 1), Value(1.0));
    // A code stays text with its leading zeros; read as a number it would become 12345.
    EXPECT_EQ(s.value(3, 2), Value(std::string("0012345")));
    EXPECT_EQ(s.value(3, 3), Value(std::string("可口可乐 & 雪碧\n330ml")));
    EXPECT_EQ(s.value(3, 4), Value(true));
    EXPECT_EQ(s.value(3, 5), Value(-3.5));
    EXPECT_TRUE(is_empty(s.value(4, 1)));  // Row ss:Index="5" skips row 4
    EXPECT_EQ(s.value(5, 2), Value(std::string("6901234567890")));
    EXPECT_EQ(s.value(5, 3), Value(std::string("加粗文字")));
    // A day serial with the time as its fraction: under the 1900 date system 45356 is 5 March 2024
    // and .5 is noon.
    EXPECT_EQ(s.value(5, 4), Value(45356.5));
    EXPECT_EQ(s.value(5, 5), Value(ErrorCode::NA));
    EXPECT_EQ(wb->sheet(2).last_row(), 0);
}

TEST_F(SpreadsheetMl, ReadsFormatsWidthsHeightsMergesAndPage) {
    const Sheet& s = wb->sheet(1);
    // Ranges give first row, first column, last row, last column: A1:E1 across, then C5:C6 down.
    EXPECT_EQ(s.merges(), (std::vector<CellRange>{{1, 1, 1, 5}, {5, 3, 6, 3}}));
    const Style& head = s.style(1, 1);
    EXPECT_TRUE(head.font.bold);
    EXPECT_EQ(head.font.size, 12);
    EXPECT_EQ(head.fill, (Rgb{200, 200, 200}));
    EXPECT_EQ(head.halign, HAlign::Center);
    EXPECT_TRUE(head.wrap);
    EXPECT_EQ(head.bottom.style, LineStyle::Thin);
    EXPECT_EQ(head.left.style, LineStyle::Medium);
    EXPECT_EQ(head.left.colour, (Rgb{255, 0, 0}));
    EXPECT_EQ(s.style(3, 2).number_format, "@");
    EXPECT_EQ(s.style(4, 3).number_format, "@");  // the column's format (Span covers C)
    EXPECT_EQ(s.style(3, 5).number_format, "0.00");
    EXPECT_EQ(s.style(3, 1).font.name, "宋体");
    EXPECT_EQ(s.style(3, 1).valign, VAlign::Center);  // the Default style is Normal
    EXPECT_NEAR(s.column_width(1), 5, 0.01);           // 30 points = 40 pixels
    // 120 pixels (90 points) less 5 of padding, at 7 pixels a character: 115 / 7 = 16.43. The
    // quotient has no exact decimal, hence the tolerance.
    EXPECT_NEAR(s.column_width(2), 16.43, 0.01);
    EXPECT_TRUE(s.column_hidden(6));
    EXPECT_EQ(s.row_height(1), 30.0);
    EXPECT_EQ(s.page_setup().orientation, Orientation::Landscape);
    EXPECT_EQ(s.page_setup().bottom, 0.59);
}

TEST(SpreadsheetMlCharset, DeclaredGb2312IsDecoded) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"gb2312\"?><Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
                      "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"><Worksheet ss:Name=\"表\"><Table><Row>"
                      "<Cell><Data ss:Type=\"String\">农夫山泉</Data></Cell></Row></Table></Worksheet></Workbook>";
    // The literal is UTF-8 and is turned into GBK, which contains GB2312, so that the bytes agree
    // with the declaration. A reader that took them for UTF-8 would not get the names back.
    Workbook wb = workbook_io::read_spreadsheet_ml(text::utf8_to_gbk(xml).value());
    EXPECT_EQ(wb.sheet(1).name(), "表");
    EXPECT_EQ(wb.sheet(1).value(1, 1), Value(std::string("农夫山泉")));
}

TEST(SpreadsheetMlErrors, ForeignAndBrokenXmlAreClearErrorsThatSayWhere) {
    using reading::Fault;
    // The two large indexes are each one past Excel's limits of 1,048,576 rows and 16,384 columns;
    // an index of 0 is damage instead, as counting starts at 1. A Row without an index takes the
    // next number, so the fault in the second Row is reported on row 2, and a sheet without a name
    // is reported as Sheet1.
    struct Bad {
        std::string xml;
        Fault fault;
        std::string where;  // part of the place reported
    } cases[] = {
        {"<html><body>no</body></html>", Fault::NotAWorkbook, ""},
        {"not xml at all", Fault::NotAWorkbook, ""},
        {"<Workbook><Worksheet><Table><Row><Cell>", Fault::Damaged, "XML 表格"},
        {"<Workbook/>", Fault::Damaged, "XML 表格"},
        {"<Workbook><Worksheet ss:Name=\"盘点\" xmlns:ss=\"s\"><Table><Row ss:Index=\"1048577\"/></Table></Worksheet>"
         "</Workbook>",
         Fault::TooLarge, "工作表“盘点”"},
        {"<Workbook><Worksheet><Table><Row/><Row><Cell ss:Index=\"16385\" xmlns:ss=\"s\"/></Row></Table></Worksheet>"
         "</Workbook>",
         Fault::TooLarge, "工作表“Sheet1”第 2 行"},
        {"<Workbook><Worksheet><Table><Row><Cell ss:Index=\"0\" xmlns:ss=\"s\"/></Row></Table></Worksheet></Workbook>",
         Fault::Damaged, "第 1 行"},
    };
    for (const Bad& bad : cases) {
        try {
            workbook_io::read_spreadsheet_ml(bad.xml);
            // Reached only when the reader accepts the input. An exception of another type passes
            // the handler below and fails the test through gtest.
            ADD_FAILURE() << bad.xml;
        } catch (const reading::ReadError& e) {
            EXPECT_EQ(e.fault(), bad.fault) << bad.xml << ": " << e.description();
            EXPECT_NE(e.where().find(bad.where), std::string::npos) << bad.xml << ": " << e.description();
        }
    }
}

}  // namespace
