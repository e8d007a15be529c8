/*
 * Lays small tables out on paper and checks the resulting pages: their rows and columns, the
 * scale, and the places of texts, lines and fills. Tables come from print_table, with the title in
 * row 1, the header in row 2 and items from row 3, or are built cell by cell; paginate turns a
 * sheet and its print job into a Document measured in points. Column widths are in characters, so
 * the expected numbers go from characters to pixels (7 each and 5 more) to points (0.75 a pixel),
 * then times the scale.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "outside/print/paginate.h"
#include "outside/print/printout.h"
#include "print_table_sheet.h"

using namespace print;
using print_test::print_table;
using print_test::TableShape;

namespace {

const PrintJob kJob{"1、店铺初盘-复查打印表.xls", "D:\\星河机场店 2024-03-05 盘点\\处理结果", {2024, 3, 6, 9, 5}, false};

// A4 less the print tables' margins (0.2 inch left, right and top, 0.59 inch at the bottom).
const double kRoomWidth = 210 * 72 / 25.4 - 2 * 14.4, kRoomHeight = 297 * 72 / 25.4 - 14.4 - 42.48;

std::vector<int> rows_of(const Page& p) { return p.rows; }

// Points into the page's own list, so the page must outlive the result; that is why tests that
// need a single page copy it out of the Document first. Null when the page draws no text for that
// cell, as for the covered cells of a merge.
const CellText* text_at(const Page& p, int r, int c) {
    for (const CellText& t : p.texts)
        if (t.row == r && t.col == c) return &t;
    return nullptr;
}

// Measures between the outermost ends of the drawn lines, so it needs a table with borders; a page
// without lines would give a large negative number.
double content_width(const Page& p) {
    double lo = 1e9, hi = -1e9;
    for (const Line& l : p.lines) lo = std::min({lo, l.x1, l.x2}), hi = std::max({hi, l.x1, l.x2});
    return hi - lo;
}

}  // namespace

TEST(Paginate, ThreePagesBreakBetweenWholeRowsWithTitleAndHeaderOnEach) {
    // Narrow columns print at 100 %: 785 points a page hold the title (30), the header (20) and
    // 36 item rows of 20 points; 100 items take 36 + 36 + 28.
    auto book = print_table({.widths = {5, 10, 12.3, 15}, .items = 100});
    Document doc = paginate(book.sheet(1), kJob);
    ASSERT_EQ(doc.pages.size(), 3u);
    EXPECT_DOUBLE_EQ(doc.scale, 1.0);
    const int firsts[] = {3, 39, 75}, lasts[] = {38, 74, 102};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto rows = rows_of(doc.pages[i]);
        ASSERT_GE(rows.size(), 3u);
        EXPECT_EQ(rows[0], 1);
        EXPECT_EQ(rows[1], 2);
        EXPECT_EQ(rows[2], firsts[i]);
        EXPECT_EQ(rows.back(), lasts[i]);
        EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()));
        EXPECT_EQ(int(rows.size()) - 2, lasts[i] - firsts[i] + 1);  // no row lost or doubled
        // The title (merged over A:D) and the header are drawn on every page.
        const CellText* title = text_at(doc.pages[i], 1, 1);
        ASSERT_TRUE(title);
        EXPECT_NE(title->text.find("复查表"), std::string::npos);
        ASSERT_TRUE(text_at(doc.pages[i], 2, 4));
        EXPECT_EQ(text_at(doc.pages[i], 2, 4)->text, "表头4");
    }
    // Every row of a page lies inside the printable height.
    for (const Page& p : doc.pages)
        for (const CellText& t : p.texts) EXPECT_LE(t.cell.bottom(), 14.4 + kRoomHeight + 1e-6);
}

TEST(Paginate, ARowThatDoesNotFitMovesWholeToTheNextPage) {
    auto book = print_table({.widths = {5, 10}, .items = 3});
    book.sheet(1).set_row_height(4, 409);
    book.sheet(1).set_row_height(5, 409);
    // Rows 1 to 4 take 30 + 20 + 20 + 409 = 479 points; another 409 would make 888, over the 785
    // there are. Row 5 is not split but opens page 2 under the repeated title and header.
    Document doc = paginate(book.sheet(1), kJob);
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_EQ(doc.pages[0].rows, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(doc.pages[1].rows, (std::vector<int>{1, 2, 5}));
}

TEST(Paginate, WideTableIsScaledDownToOnePageWideAndCentred) {
    const std::vector<double> wide(20, 20.0);  // 20 columns of 145 pixels: 2,175 points
    auto book = print_table({.widths = wide, .items = 5});
    Document doc = paginate(book.sheet(1), kJob);
    ASSERT_EQ(doc.pages.size(), 1u);
    // 2,175 points at 26 % are 565.5; at 27 % they would be 587.25.
    EXPECT_DOUBLE_EQ(doc.scale, 0.26);  // the largest whole percentage that fits 566 points
    const Page& p = doc.pages[0];
    EXPECT_EQ(p.cols.size(), 20u);
    const double width = content_width(p);
    EXPECT_NEAR(width, 2175 * 0.26, 1e-6);
    double left = 1e9;
    for (const Line& l : p.lines) left = std::min({left, l.x1, l.x2});
    // The whole percentage leaves about 1 point over, and half of it goes to the left of the
    // table: 14.4 + 0.49.
    EXPECT_NEAR(left, 14.4 + (kRoomWidth - width) / 2, 1e-6);
    // Fonts shrink with the page, the footers' too.
    EXPECT_NEAR(text_at(p, 2, 1)->font.size, 12 * 0.26, 1e-9);
    EXPECT_NEAR(p.footer.sections[1].front().font.size, 11 * 0.26, 1e-9);
}

TEST(Paginate, FitToOnePageTallShrinksUntilEveryRowIsOnIt) {
    auto book = print_table({.widths = {5, 10, 12.3, 15}, .items = 100});
    book.sheet(1).page_setup().fit_tall = 1;
    Document doc = paginate(book.sheet(1), kJob);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(doc.pages[0].rows.size(), 102u);
    // 2,050 points into 785: 38 %, the largest whole percentage at which they fit.
    EXPECT_DOUBLE_EQ(doc.scale, 0.38);
    // fit_tall is still 1 here: it counts only while fit_to_page is set.
    book.sheet(1).page_setup().fit_to_page = false;  // the zoom rules instead, 100 %: three pages
    EXPECT_EQ(paginate(book.sheet(1), kJob).pages.size(), 3u);
}

TEST(Paginate, ANarrowTableIsNeverEnlarged) {
    auto book = print_table({.widths = {5, 5}, .items = 2});
    Document doc = paginate(book.sheet(1), kJob);
    // The 60 points of this table would fit the 566 more than nine times over, yet the scale stops
    // at 100 %.
    EXPECT_DOUBLE_EQ(doc.scale, 1.0);
    EXPECT_NEAR(content_width(doc.pages[0]), 2 * 40 * 0.75, 1e-9);  // 5 characters are 40 pixels
}

TEST(Paginate, RecheckTableWidthsFitOneA4PageWide) {
    // Button 4's columns, 1,007 pixels (755.25 points), shrink to 75 %.
    auto book = print_table({.widths = print_test::kRecheckWidths, .items = 3});
    Document doc = paginate(book.sheet(1), kJob);
    // A close fit: 755.25 x 0.75 = 566.44 against a room of 566.48 points, while 76 % would need
    // 573.99. Rounding the margins or the paper size beforehand could tip it to 74 %.
    EXPECT_DOUBLE_EQ(doc.scale, 0.75);
    // The first 0.75 turns pixels into points, the second is the scale.
    EXPECT_NEAR(content_width(doc.pages[0]), 1007 * 0.75 * 0.75, 1e-6);
}

TEST(Paginate, MergedTitleIsOneCellWithoutInnerLines) {
    auto book = print_table({.widths = {5, 10, 12.3, 15}, .items = 2});
    // Borders are asked for on all sides across the whole merge, so that lines between its cells
    // would show up if they were drawn.
    book.sheet(1).format({1, 1, 1, 4}, [](sheet::Style& st) {
        st.left.style = st.right.style = st.top.style = st.bottom.style = sheet::LineStyle::Thin;
    });
    const Page p = paginate(book.sheet(1), kJob).pages.at(0);
    const CellText* title = text_at(p, 1, 1);
    ASSERT_TRUE(title);
    EXPECT_NEAR(title->cell.w, (40 + 75 + 91 + 110) * 0.75, 1e-9);
    EXPECT_NEAR(title->cell.h, 30, 1e-9);
    EXPECT_TRUE(title->font.bold);
    EXPECT_EQ(title->halign, sheet::HAlign::Center);
    for (int c = 2; c <= 4; ++c) EXPECT_FALSE(text_at(p, 1, c));
    int title_fills = 0;
    // A fill counts as the title's when it starts at the title's top; one for each merged cell
    // would make four.
    for (const Fill& f : p.fills) title_fills += f.rect.y == title->cell.y;
    EXPECT_EQ(title_fills, 1);
    // Vertical lines inside the title row: only its two outer edges.
    int inner = 0;
    // Counts vertical lines that begin above the title's bottom and lie strictly between its
    // sides. The margin of 1e-9 leaves out its own edges and the header row's lines, which start
    // right at that bottom.
    for (const Line& l : p.lines)
        if (l.x1 == l.x2 && l.y1 < title->cell.bottom() - 1e-9 && l.x1 > title->cell.x + 1e-9 &&
            l.x1 < title->cell.right() - 1e-9)
            ++inner;
    EXPECT_EQ(inner, 0);
}

TEST(Paginate, PrintAreaNarrowerThanTheUsedRange) {
    auto book = print_table({.widths = {5, 10, 12.3, 12.3, 20}, .items = 4, .print_area_last_col = 3});
    Document doc = paginate(book.sheet(1), kJob);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(doc.pages[0].cols, (std::vector<int>{1, 2, 3}));
    for (const CellText& t : doc.pages[0].texts) EXPECT_LE(t.col, 3);
    // The title merged over A:E is cut at the area's edge.
    EXPECT_NEAR(text_at(doc.pages[0], 1, 1)->cell.w, (40 + 75 + 91) * 0.75, 1e-9);
}

TEST(Paginate, EmptyTableIsTitleAndHeaderOnOnePage) {
    auto book = print_table({.widths = print_test::kRecheckWidths, .items = 0});
    Document doc = paginate(book.sheet(1), kJob);
    ASSERT_EQ(doc.pages.size(), 1u);
    // Without items the title and header rows still make a page, unlike a sheet with nothing in
    // it, which gives none (next test).
    EXPECT_EQ(doc.pages[0].rows, (std::vector<int>{1, 2}));
    EXPECT_EQ(plain_text(doc.pages[0].footer.sections[1]), "第 1 页共1页");
}

TEST(Paginate, NothingToPrintGivesNoPage) {
    auto book = sheet::Workbook::with_one_sheet();
    // No page at all, not a blank one: code that takes the first page must check for this.
    EXPECT_TRUE(paginate(book.sheet(1), kJob).pages.empty());
}

TEST(Paginate, FootersReadPageOfPagesAndTheFinishingDate) {
    auto book = print_table({.widths = {5, 10, 12.3, 15}, .items = 100, .date = "2024-03-05"});
    Document doc = paginate(book.sheet(1), kJob);
    ASSERT_EQ(doc.pages.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Sections are left, centre and right, in that order.
        const Band& f = doc.pages[std::size_t(i)].footer;
        EXPECT_EQ(plain_text(f.sections[0]), "复查人:");
        EXPECT_EQ(plain_text(f.sections[1]), "第 " + std::to_string(i + 1) + " 页共3页");
        // The day the table was finished, not the day it is printed (kJob prints on 2024-03-06).
        EXPECT_EQ(plain_text(f.sections[2]), "日期:2024-03-05");
        EXPECT_TRUE(doc.pages[std::size_t(i)].header.empty());
    }
    // The page numbers in Arial, the words in 宋体.
    const auto& centre = doc.pages[0].footer.sections[1];
    // A run ends where the font changes: 第, then 1 with its spaces, 页共, 3 and 页. The spaces belong
    // to the Arial run.
    ASSERT_EQ(centre.size(), 5u);
    EXPECT_EQ(centre[0].text, "第");
    EXPECT_EQ(centre[0].font.name, "宋体");
    EXPECT_EQ(centre[1].text, " 1 ");
    EXPECT_EQ(centre[1].font.name, "Arial");
    EXPECT_EQ(centre[3].text, "3");
    EXPECT_EQ(centre[3].font.name, "Arial");
    EXPECT_EQ(centre[4].text, "页");
}

// A printout's fields come from where the table was saved and the time it is handed over at, its
// dates under the workbook's date system; its title (the job's and the PDF's name) is the file's
// name without folder and extension.
TEST(Printout, FieldsComeFromTheSavedFileAndTheTimeItIsHandedOverAt) {
    auto book = print_table({.widths = {5, 10}, .items = 1});
    sheet::Sheet& s = book.sheet(1);
    s.page_setup().header_left = "&F";
    s.page_setup().header_center = "&Z";
    s.page_setup().header_right = "&D &T";
    // Serial 0 tells the date systems apart: it is 1904-01-01 only under the 1904 one, which the
    // last argument of the Printout below turns on.
    s.set_value(3, 2, 0.0);
    s.format({3, 2, 3, 2}, [](sheet::Style& st) { st.number_format = "yyyy-mm-dd"; });
    const Printout p{s, "D:\\店 盘点\\处理结果\\1、表.xls", {2024, 3, 5, 21, 8}, true};
    const Document doc = paginate(p);
    ASSERT_EQ(doc.pages.size(), 1u);
    const Band& h = doc.pages[0].header;
    EXPECT_EQ(plain_text(h.sections[0]), "1、表.xls");
    EXPECT_EQ(plain_text(h.sections[1]), "D:\\店 盘点\\处理结果");
    // Month and day are not padded but minutes are: 3, 5 and 8 come out as 3, 5 and 08.
    EXPECT_EQ(plain_text(h.sections[2]), "2024/3/5 21:08");
    ASSERT_NE(text_at(doc.pages[0], 3, 2), nullptr);
    EXPECT_EQ(text_at(doc.pages[0], 3, 2)->text, "1904-01-01");

    // The folder ends at the last slash of either kind and the extension starts at the last dot,
    // so b.c.xls gives b.c. A dot that opens the name starts no extension: .xls stays whole.
    struct Case { const char* file; const char* title; };
    for (const Case& c : {Case{"D:\\a\\1、表.xls", "1、表"}, Case{"表.xls", "表"}, Case{"D:/a/b.c.xls", "b.c"},
                          Case{"D:\\a\\.xls", ".xls"}, Case{"无扩展名", "无扩展名"}})
        EXPECT_EQ((Printout{s, c.file, {}, false}.title()), c.title) << c.file;
}

TEST(Paginate, CellsShowTheirNumberFormatAndAlignment) {
    auto book = print_table({.widths = {5, 10, 12.3}, .items = 2});
    sheet::Sheet& s = book.sheet(1);
    s.set_value(3, 3, 2.5);
    s.format({3, 3, 3, 3}, [](sheet::Style& st) {
        st.number_format = "0.00";
        st.halign = sheet::HAlign::General;
    });
    const Page p = paginate(s, kJob).pages.at(0);
    EXPECT_EQ(text_at(p, 3, 3)->text, "2.50");
    EXPECT_TRUE(text_at(p, 3, 3)->number);
    EXPECT_EQ(text_at(p, 3, 3)->halign, sheet::HAlign::Right);  // General puts numbers right
    EXPECT_EQ(text_at(p, 3, 2)->text, "6901234561003");
}

TEST(Paginate, HiddenRowsAndColumnsDoNotPrint) {
    auto book = print_table({.widths = {5, 10, 12.3}, .items = 4});
    book.sheet(1).set_row_hidden(4, true);
    book.sheet(1).set_column_hidden(2, true);
    const Page p = paginate(book.sheet(1), kJob).pages.at(0);
    // Pages list the sheet's own row and column numbers, so what is hidden leaves a gap and the
    // rest is not renumbered.
    EXPECT_EQ(p.rows, (std::vector<int>{1, 2, 3, 5, 6}));
    EXPECT_EQ(p.cols, (std::vector<int>{1, 3}));
}

TEST(Paginate, TitleRowsGoAbovePagesOfAnAreaThatStartsBelowThem) {
    auto book = print_table({.widths = {5, 10}, .items = 6});
    // Row 3 is neither in the area nor a title row, so the page goes from row 2 straight to row 4.
    book.sheet(1).page_setup().print_area = sheet::CellRange{4, 1, 8, 2};
    const Page p = paginate(book.sheet(1), kJob).pages.at(0);
    EXPECT_EQ(p.rows, (std::vector<int>{1, 2, 4, 5, 6, 7, 8}));
}

TEST(Paginate, TextRunsOnOverEmptyNeighboursUnlessWrapped) {
    auto book = sheet::Workbook::with_one_sheet();
    sheet::Sheet& s = book.sheet(1);
    s.set_value(1, 1, "a long text that needs more than one column");
    s.set_value(1, 4, "x");
    s.set_value(2, 1, "wrapped text stays in its cell");
    s.format({2, 1, 2, 1}, [](sheet::Style& st) { st.wrap = true; });
    s.set_value(2, 3, 1234567.0);
    const Page p = paginate(s, kJob).pages.at(0);
    const CellText* runs_on = text_at(p, 1, 1);
    // A column of default width is 64 pixels, or 48 points. B1 and C1 are empty, so the text may
    // use them.
    EXPECT_NEAR(runs_on->overflow.w, 3 * 48, 1e-9);  // A to C, stopped by D's text
    // B2 is empty too, so the wrap alone keeps this text in its cell.
    EXPECT_EQ(text_at(p, 2, 1)->overflow, text_at(p, 2, 1)->cell);
    EXPECT_EQ(text_at(p, 2, 3)->overflow, text_at(p, 2, 3)->cell);  // numbers never run on
}

TEST(PaperSize, ExcelCodesInPoints) {
    EXPECT_NEAR(paper_points(9)->first, 595.2756, 1e-3);
    EXPECT_NEAR(paper_points(9)->second, 841.8898, 1e-3);
    EXPECT_EQ(paper_points(1), (std::pair{612.0, 792.0}));
    EXPECT_FALSE(paper_points(999));
    auto book = print_table({.widths = {5}, .items = 1});
    book.sheet(1).page_setup().orientation = sheet::Orientation::Landscape;
    book.sheet(1).page_setup().paper_size = 999;  // unknown: A4
    Document doc = paginate(book.sheet(1), kJob);
    // Landscape swaps the sides: A4's long one, 297 x 72 / 25.4 = 841.89, becomes the width.
    EXPECT_NEAR(doc.paper_width, 841.8898, 1e-3);
    EXPECT_NEAR(doc.paper_height, 595.2756, 1e-3);
}
