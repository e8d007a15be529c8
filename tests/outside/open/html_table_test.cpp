// The first table of an HTML export, as Excel opens it.
#include <gtest/gtest.h>

#include "outside/open/open.h"
#include "outside/reading/read_error.h"
#include "outside/text/code_pages.h"
#include "tests/support/test_files.h"

namespace {

using namespace sheet;

Workbook excel_export() {
    return workbook_io::read_html_table(test_support::read_file("tests/outside/open/fixtures/html_excel_export.htm"));
}

// The type of each value is checked along with its digits: "0012345" read as a number would lose
// its zeros. The same 13 digits stand in rows 4 and 5, as text where a text format marks them and
// as a number where none does.
TEST(HtmlTable, NumberLikeCellsBecomeNumbersUnlessMarkedText) {
    Workbook wb = excel_export();
    const Sheet& s = wb.sheet(1);
    EXPECT_EQ(s.value(3, 1), Value(std::string("0012345")));  // CSS class with mso-number-format "\@"
    EXPECT_EQ(s.style(3, 1).number_format, "@");
    EXPECT_EQ(s.value(3, 3), Value(-1234.5));                  // x:num
    EXPECT_EQ(s.value(4, 1), Value(std::string("6901234567890")));  // inline mso-number-format
    EXPECT_EQ(s.value(4, 3), Value(1234.0));                   // thousands separator
    EXPECT_EQ(s.value(5, 1), Value(6901234567890.0));          // as Excel: a number
    EXPECT_EQ(s.value(6, 1), Value(std::string("00789")));     // x:str, and no </td>
    EXPECT_EQ(s.value(7, 3), Value(1000.0));
}

TEST(HtmlTable, TextEntitiesBreaksSpansAndNesting) {
    Workbook wb = excel_export();
    const Sheet& s = wb.sheet(1);
    EXPECT_EQ(s.value(1, 1), Value(std::string("盘点报表-盘点差异")));
    EXPECT_TRUE(s.style(1, 1).font.bold);  // <th>
    EXPECT_EQ(s.value(3, 2), Value(std::string("可口可乐&雪碧 330ml")));
    EXPECT_EQ(s.value(4, 2), Value(std::string("第一行\n第二行")));
    EXPECT_TRUE(s.style(4, 2).wrap);
    EXPECT_EQ(s.value(5, 2), Value(std::string("合并")));
    EXPECT_TRUE(s.style(5, 2).font.bold);
    EXPECT_EQ(s.style(5, 2).fill, (Rgb{255, 255, 0}));
    // A range is first row, first column, last row, last column: {5, 2, 6, 3} covers rows 5 and 6
    // in columns 2 and 3, and its value and style are read from the top left cell.
    EXPECT_EQ(s.merges(), (std::vector<CellRange>{{1, 1, 1, 3}, {5, 2, 6, 3}}));
    EXPECT_TRUE(is_empty(s.value(7, 1)));  // &nbsp; alone
    EXPECT_EQ(s.value(7, 2), Value(std::string("外\n内1 内2")));  // a nested table: a line per row
    EXPECT_EQ(s.last_row(), 7);  // the second table, the script and the comment are not read
}

TEST(HtmlTable, GbkPagesAreDecodedDeclaredOrNot) {
    std::string page = "<html><head><meta charset=\"gb2312\"></head><body><table><tr><td>货号</td><td>农夫山泉</td></tr></table>";
    // The second variant drops everything from "<meta" up to "</head>", so the same page comes
    // without a charset and GBK has to be recognised from the bytes alone.
    for (const std::string& html : {page, page.substr(0, page.find("<meta")) + page.substr(page.find("</head>"))}) {
        Workbook wb = workbook_io::read_html_table(text::utf8_to_gbk(html).value());
        EXPECT_EQ(wb.sheet(1).value(1, 2), Value(std::string("农夫山泉")));
    }
}

TEST(HtmlTable, ALargeUtf8PageCutInsideACharacterIsStillUtf8) {
    // Over 1 MiB and no charset declared: the first MiB decides, and its last byte falls inside a
    // Chinese character. The page must still read as UTF-8, not as GBK mojibake.
    constexpr std::size_t kJudged = std::size_t(1) << 20;
    const std::string row = "<tr><td>农夫山泉</td></tr>";
    std::string page;
    // Each extra '-' moves the rows by one byte. A row is 30 bytes, 12 of them Chinese text, so
    // within one row's length of shifts some character must straddle the boundary.
    for (std::size_t pad = 0; pad < 3 * row.size(); ++pad) {
        page = "<!--" + std::string(pad, '-') + "--><table>";
        while (page.size() < kJudged + row.size()) page += row;
        // page[kJudged] is the first byte after the first MiB. UTF-8 continuation bytes have the
        // form 10xxxxxx, so a match means that a character began before the boundary and goes on
        // past it.
        if ((static_cast<unsigned char>(page[kJudged]) & 0xC0) == 0x80) break;
    }
    ASSERT_EQ(static_cast<unsigned char>(page[kJudged]) & 0xC0, 0x80);
    page += "</table>";
    Workbook wb = workbook_io::read_html_table(page);
    const Sheet& s = wb.sheet(1);
    EXPECT_EQ(s.value(1, 1), Value(std::string("农夫山泉")));
    // The last row lies beyond the judged part, so this shows that the decision holds for the rest
    // of the page as well.
    EXPECT_EQ(s.value(s.last_row(), 1), Value(std::string("农夫山泉")));
}

// "a" takes column 1 of rows 1 to 3, so the first cell written in rows 2 and 3 lands in column 2,
// and "e" in column 3.
TEST(HtmlTable, ARowspanPushesLaterCellsRight) {
    Workbook wb = workbook_io::read_html_table(
        "<table><tr><td rowspan=3>a</td><td>b</td></tr><tr><td>c</td></tr><tr><td>d</td><td>e</td></tr></table>");
    const Sheet& s = wb.sheet(1);
    EXPECT_EQ(s.value(2, 2), Value(std::string("c")));
    EXPECT_EQ(s.value(3, 2), Value(std::string("d")));
    EXPECT_EQ(s.value(3, 3), Value(std::string("e")));
}

// A number of -1 marks a page that must open. In the third page "y" would land in column 100000,
// and the error has to name row 2. In the last one a huge rowspan on a single cell is no error by
// itself.
TEST(HtmlTable, HostileSpansAndMissingTablesAreClearErrorsThatSayWhere) {
    struct Bad {
        std::string html;
        int number;
        std::string where;  // the place reported
    } cases[] = {
        {"<html><body>no table here</body></html>", error_number::kNotAWorkbook, ""},
        {"", error_number::kNotAWorkbook, ""},
        {"<table><tr><td>a</td></tr><tr><td colspan=99999>x</td><td>y</td></tr></table>", error_number::kTooLarge,
         "网页表格第 2 行"},
        {"<table><tr><td rowspan=2000000>x</td></tr>" + std::string(3, 'x') + "</table>", -1, ""},
    };
    for (const Bad& bad : cases) {
        try {
            Workbook wb = workbook_io::read_html_table(bad.html);
            // Reached only when the read did not throw, so a case that expects an error fails
            // here.
            EXPECT_EQ(bad.number, -1) << bad.html;
        } catch (const reading::ReadError& e) {
            EXPECT_EQ(e.number(), bad.number) << bad.html << ": " << e.description();
            EXPECT_EQ(e.where(), bad.where) << bad.html;
        }
    }
}

}  // namespace
