// The painted pages: a PDF read back by another program (pdftotext), and a page image whose
// pixels show the fills and lines where the layout put them.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>

#include "outside/print/outputs.h"
#include "outside/print/paginate.h"
#include "outside/print/painter.h"
#include "pdf_text.h"
#include "print_table_sheet.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using print_test::print_table;
using test_support::checker_missing;
using test_support::program_installed;
using test_support::TempFolder;

// This is the job used by each pagination in the file. Its clock reads 6 March 2024, while
// print_table writes 2024-03-05 into its own footer, so the footer date looked for below comes
// from the sheet and not from the job.
const print::PrintJob kJob{"1、店铺初盘-复查打印表.xls", "", {2024, 3, 6, 9, 5}, false};

}  // namespace

TEST(Pdf, ThreePagesWithTitleHeaderAndFootersOnEachReadBackByPdftotext) {
    if (!program_installed("pdftotext") && checker_missing("pdftotext")) GTEST_SKIP();
    TempFolder dir("stocktake-print");
    // With 100 items the last row is 102. Its code is 690123456 followed by 1000 + 102, which
    // gives the 6901234561102 searched for at the end.
    auto book = print_table({.widths = print_test::kRecheckWidths, .items = 100});
    print::Document doc = print::paginate(book.sheet(1), kJob);
    const fs::path pdf = dir.path() / "1、店铺初盘-复查打印表.pdf";
    // write_pdf returns the number of pages it wrote. ASSERT stops the test here, because the
    // later checks index the pages read back.
    ASSERT_EQ(print::write_pdf(doc, pdf, "1、店铺初盘-复查打印表"), int(doc.pages.size()));
    const auto pages = print_test::pdf_page_texts(pdf);
    ASSERT_EQ(pages.size(), doc.pages.size());
    // With a single page, front() and back() would be the same text and the two checks on the last
    // row would contradict each other.
    ASSERT_GE(pages.size(), 2u);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::string& text = pages[i];
        EXPECT_NE(text.find("生成盘点表（初盘）复查表"), std::string::npos) << "page " << i + 1;
        // Finding the twelfth heading on each page shows two things: the title rows 1 to 2 are
        // repeated, and all twelve columns fit the width of one page.
        EXPECT_NE(text.find("表头12"), std::string::npos) << "page " << i + 1;
        EXPECT_NE(text.find("复查人:"), std::string::npos);
        // The footer has blanks around its page number, but pdf_page_texts drops blanks, so page 1
        // of 3 is looked for as 第1页共3页.
        EXPECT_NE(text.find("第" + std::to_string(i + 1) + "页共" + std::to_string(pages.size()) + "页"), std::string::npos)
            << pages[i];
        EXPECT_NE(text.find("日期:2024-03-05"), std::string::npos);
    }
    // Item rows in order, each once: the last row is on the last page only.
    EXPECT_NE(pages.back().find("6901234561102"), std::string::npos);
    EXPECT_EQ(pages.front().find("6901234561102"), std::string::npos);
}

// Each number sits alone in a narrow cell of column A. The test looks for the shortened form in
// the PDF and also for the absence of the full digits, since text that merely overflowed its cell
// would still be read back whole.
TEST(Pdf, NumbersTooWideShowFewerDigitsUnderGeneralElseHashes) {
    if (!program_installed("pdftotext") && checker_missing("pdftotext")) GTEST_SKIP();
    TempFolder dir("stocktake-print");
    auto book = sheet::Workbook::with_one_sheet();
    sheet::Sheet& s = book.sheet(1);
    s.set_column_width(1, 8);  // 61 pixels
    s.set_value(1, 1, 1.0 / 3);
    s.set_value(2, 1, 6901234567890.0);
    s.set_value(3, 1, 123456789.25);
    s.format({3, 1, 3, 1}, [](sheet::Style& st) { st.number_format = "#,##0.00"; });
    s.set_value(4, 1, 9876543210987.0);  // wrapped text style: a number still never breaks
    s.format({4, 1, 4, 1}, [](sheet::Style& st) { st.wrap = true; });
    // At 60 points the row has room for several lines, so a number that did wrap would show its
    // leading digits 98765. The last check rules that out, and 9.9E+12 is expected instead.
    s.set_row_height(4, 60);
    const fs::path pdf = dir.path() / "numbers.pdf";
    print::write_pdf(print::paginate(s, kJob), pdf, "numbers");
    const auto pages = print_test::pdf_page_texts(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find("0.33333"), std::string::npos) << pages[0];
    EXPECT_EQ(pages[0].find("0.333333333333333"), std::string::npos) << pages[0];
    EXPECT_NE(pages[0].find("E+12"), std::string::npos) << pages[0];
    EXPECT_NE(pages[0].find("####"), std::string::npos) << pages[0];  // a format of its own is never cut
    EXPECT_EQ(pages[0].find("123,456,789.25"), std::string::npos) << pages[0];
    EXPECT_NE(pages[0].find("9.9E+12"), std::string::npos) << pages[0];
    EXPECT_EQ(pages[0].find("98765"), std::string::npos) << pages[0];
}

// An empty sheet paginates to no pages. write_pdf then returns 0 and leaves no file behind, not
// even an empty one.
TEST(Pdf, NoPagesWriteNoFile) {
    TempFolder dir("stocktake-print");
    auto book = sheet::Workbook::with_one_sheet();
    EXPECT_EQ(print::write_pdf(print::paginate(book.sheet(1), kJob), dir.path() / "empty.pdf", "empty"), 0);
    EXPECT_FALSE(fs::exists(dir.path() / "empty.pdf"));
}

TEST(Pdf, AFolderThatCannotBeWrittenIsAPrintFailureNamingThePdf) {
    auto book = print_table({.widths = {5, 10}, .items = 1});
    print::Document doc = print::paginate(book.sheet(1), kJob);
    // ADD_FAILURE is reached only if write_pdf returns normally. An exception of another type is
    // not caught here and fails the test by itself.
    try {
        print::write_pdf(doc, "/nonexistent-folder/表.pdf", "x");
        ADD_FAILURE() << "written into a folder that does not exist";
    } catch (const print::PrintFailure& e) {
        EXPECT_EQ(e.number(), print::kPdfNotWritten);
        EXPECT_EQ(e.description(), "无法写入PDF文件：/nonexistent-folder/表.pdf");
    }
}

TEST(PageImage, FillsAndBordersWhereTheLayoutPutsThem) {
    auto book = print_table({.widths = {5, 10, 12.3, 15}, .items = 3});
    print::Document doc = print::paginate(book.sheet(1), kJob);
    const print::Page& page = doc.pages.at(0);
    // The layout is in points of 1/72 inch, so 144 dpi makes two pixels of each point: the point
    // (10, 20) is read at pixel (20, 40).
    const double dpi = 144, f = dpi / 72;
    QImage image = print::page_image(doc, page, dpi);
    auto pixel = [&](double x, double y) { return QColor(image.pixel(int(x * f), int(y * f))); };
    // Finds a painted cell by sheet row and column. A cell without text on this page gives a
    // default CellText, so use it only for cells the table fills.
    auto text_at = [&](int r, int c) {
        for (const print::CellText& t : page.texts)
            if (t.row == r && t.col == c) return t;
        return print::CellText{};
    };
    // The expected colours follow print_table: grey title, orange header, blue on row 3 and each
    // second row after it. Row 4 has no fill and shows white paper.
    const print::Rect title = text_at(1, 1).cell, header = text_at(2, 1).cell, band = text_at(3, 1).cell;
    // Just inside each cell's top-left corner: the fill, clear of text and lines.
    EXPECT_EQ(pixel(title.x + 3, title.y + 3), QColor(204, 204, 204));
    EXPECT_EQ(pixel(header.x + 3, header.y + 3), QColor(255, 165, 0));
    EXPECT_EQ(pixel(band.x + 3, band.y + 3), QColor(173, 216, 230));
    EXPECT_EQ(pixel(text_at(4, 1).cell.x + 3, text_at(4, 1).cell.y + 3), QColor(Qt::white));
    // A thin black line on the header's bottom edge, and white paper outside the table.
    EXPECT_EQ(pixel(header.x + 5, header.bottom()), QColor(Qt::black));
    EXPECT_EQ(pixel(header.x - 3, header.y + 3), QColor(Qt::white));
    // Text is drawn: the title's middle is not all grey.
    int dark = 0;
    // Steps of half a point are one pixel at 144 dpi. The grey fill has a level of 204, so only
    // strokes of the letters fall under 100; each such pixel adds 1.
    for (double x = title.x; x < title.right(); x += 0.5) dark += qGray(image.pixel(int(x * f), int((title.y + title.h / 2) * f))) < 100;
    EXPECT_GT(dark, 10);
}

TEST(Fonts, ChineseTextHasACjkFamilyEverywhere) {
    // Without one every Chinese character prints as a box, silently.
    EXPECT_FALSE(print::cjk_font_family().isEmpty()) << "install fonts-wqy-microhei";
    EXPECT_TRUE(print::qt_font(sheet::Font{}).families().contains(print::cjk_font_family()));
    // A Latin font has to bring the Chinese family along as well, because one cell or footer can
    // mix both scripts.
    const QStringList arial = print::qt_font(sheet::Font{"Arial", 10}).families();
    EXPECT_TRUE(arial.contains(print::cjk_font_family()));
}

// The program has its own main because Qt needs a QGuiApplication before fonts are used. The
// platform is chosen before that object is built, and offscreen lets the tests run without a
// display; a platform already set in the environment is kept.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
