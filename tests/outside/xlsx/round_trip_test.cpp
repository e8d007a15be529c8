// Model -> .xlsx -> model keeps every value, format, width, height, merge and page setting.
#include <gtest/gtest.h>

#include <functional>

#include "outside/xlsx/xlsx.h"
#include "sample_workbooks.h"

namespace {

using namespace sheet;

// The name becomes the last part of the test's name, so it must be made of letters, digits and
// underscores. The workbook is built when the test runs, not when the cases are registered.
struct Case {
    const char* name;
    std::function<Workbook()> make;
};

Workbook values() {
    Workbook wb = Workbook::with_one_sheet("数值");
    Sheet& s = wb.sheet(1);
    // The text format has to be in place before the assign calls below, since assign goes by the
    // cell's format: the same kind of code stays text in column A and becomes a number in column
    // B.
    s.format_columns(1, 1, [](Style& st) { st.number_format = "@"; });
    s.assign(1, 1, std::string("6901234567890"));  // a 13-digit code kept as text
    s.assign(2, 1, std::string("000123"));         // leading zeros kept
    s.assign(1, 2, std::string("6901234567890"));  // General: becomes the number
    s.set_value(2, 2, -12.5);
    // Neither 0.1 nor a third is exact in binary, so the writer needs up to 17 significant digits
    // for the same double to come back.
    s.set_value(3, 2, 0.1);
    s.set_value(4, 2, 1.0 / 3);
    s.set_value(5, 2, 1e-10);
    s.set_value(6, 2, 1e20);
    s.set_value(7, 2, 123456789012345.0);
    s.set_value(8, 2, -0.000123456789);
    s.set_value(1, 4, true);
    s.set_value(2, 4, false);
    s.set_value(3, 4, ErrorCode::NA);
    s.set_value(4, 4, ErrorCode::Div0);
    s.set_value(9, 5, std::string("中文 text with gaps before it"));  // rows 3-8 of column E empty
    s.set_value(10, 1, std::string("  blanks at both ends  "));
    s.set_value(11, 1, std::string("line one\nline two\r\nline three\ttabbed"));
    // XML 1.0 cannot carry these control characters, and the literal _x0041_ looks just like the
    // escape used for them; both must come back as they were.
    s.set_value(12, 1, std::string("control \x01\x1F chars and _x0041_ literally"));
    s.set_value(13, 1, std::string("markup <b>&amp;</b> \"quoted\" 'single'"));
    // The emoji takes four bytes in UTF-8, and U+FFFF is valid UTF-8 that XML 1.0 does not allow.
    s.set_value(14, 1, std::string("emoji \xF0\x9F\x98\x80 and U+FFFF \xEF\xBF\xBF"));
    // Text of one blank must not come back as empty text or as an empty cell.
    s.set_value(15, 1, std::string(" "));
    return wb;
}

Workbook styles() {
    Workbook wb = Workbook::with_one_sheet("样式");
    Sheet& s = wb.sheet(1);
    // Gives each change a row of its own in column A with the row number as its value, so a
    // reported cell such as A5 leads straight to the call that made it.
    auto put = [&](int r, const std::function<void(Style&)>& change) {
        s.set_value(r, 1, double(r));
        s.format({r, 1, r, 1}, change);
    };
    put(1, [](Style& st) { st.font = Font{"Arial", 10, true, true, Underline::Double, Rgb{255, 0, 0}}; });
    put(2, [](Style& st) { st.fill = Rgb{200, 200, 200}; });
    put(3, [](Style& st) {
        // Borders with a colour stand beside borders without one, so that a missing colour is
        // tried as well as a given one.
        st.left = {LineStyle::Thin, std::nullopt};
        st.right = {LineStyle::Medium, Rgb{0, 0, 255}};
        st.top = {LineStyle::Dashed, std::nullopt};
        st.bottom = {LineStyle::Double, Rgb{1, 2, 3}};
    });
    put(4, [](Style& st) {
        st.halign = HAlign::Right;
        st.valign = VAlign::Top;
        st.wrap = true;
    });
    put(5, [](Style& st) { st.number_format = "0.00"; });
    put(6, [](Style& st) { st.number_format = "#,##0"; });
    put(7, [](Style& st) { st.number_format = "yyyy\"年\"m\"月\"d\"日\""; });
    put(8, [](Style& st) { st.number_format = "0.0%;[Red]-0.0%"; });
    put(9, [](Style& st) { st.font.underline = Underline::Single; st.halign = HAlign::CenterAcross; });
    s.format({10, 2, 12, 3}, [](Style& st) { st.fill = Rgb{255, 255, 0}; });  // formatted blank cells
    s.format_rows(14, 14, [](Style& st) { st.font.bold = true; });
    s.format_columns(6, 6, [](Style& st) { st.fill = Rgb{173, 216, 230}; });
    s.set_value(14, 2, std::string("in a bold row"));
    s.set_value(3, 6, std::string("in a blue column"));
    // Edits a copy and hands it back, so the workbook's default font is tested too and not just
    // the fonts set on cells.
    Style normal = wb.styles().get(kNormalStyle);
    normal.font.name = "宋体";
    normal.font.size = 12;
    wb.styles().set_normal(normal);
    return wb;
}

Workbook layout() {
    Workbook wb = Workbook::with_one_sheet("Sheet1");
    Sheet& s = wb.sheet(1);
    // The widths run from a sliver to 255, the widest column Excel allows, with fractions between
    // them. Column 11 gets no width of its own and so shows the default set below.
    const double widths[] = {5, 10, 12.3, 14.5, 20, 11, 7, 0.5, 100, 255};
    for (int c = 1; c <= 10; ++c) s.set_column_width(c, widths[c - 1]);
    s.set_column_hidden(12, true);
    s.set_default_column_width(9.5);
    s.set_row_height(1, 30);
    s.set_row_height(2, kDefaultRowHeight);  // chosen, though equal to the default
    s.set_row_height(3, 0.75);
    s.set_row_height(40, 409);
    s.set_row_hidden(5, true);
    s.set_value(1, 1, std::string("x"));
    // One merge along a row, ending in the hidden column 12, one block, and one down a column to
    // row 200, far below the only value.
    s.merge({1, 1, 1, 12});
    s.merge({3, 2, 6, 4});
    s.merge({100, 1, 200, 1});
    PageSetup& p = s.page_setup();
    p.orientation = Orientation::Landscape;
    p.paper_size = 8;
    p.zoom = 85;
    p.center_vertically = true;
    p.header_left = "&D";
    // Two ampersands stand for one printed ampersand, so the pair must not be shortened on the
    // way.
    p.header_center = "Tom && Jerry";
    p.header_right = "&\"Arial,Bold\"&12第&P页";
    return wb;
}

Workbook sheets() {
    Workbook wb;
    wb.add_sheet("预盘单").set_value(1, 1, std::string("一"));
    // The apostrophe, the blank and the brackets mean that this name must be quoted in the defined
    // names for titles and area, with the apostrophe doubled: 'Bob''s 表 (2)'.
    Sheet& quoted = wb.add_sheet("Bob's 表 (2)");
    quoted.set_value(2, 2, 2.0);
    quoted.page_setup().print_title_rows = RowSpan{3, 4};
    // 16384 is the last column, XFD, and 1048576 in the last sheet's area is the last row, so both
    // areas touch the edge of the grid.
    quoted.page_setup().print_area = CellRange{2, 2, 50, 16384};
    wb.add_sheet("Sheet3");  // empty
    Sheet& last = wb.add_sheet("A1");  // a name that reads as a reference
    last.page_setup().print_area = CellRange{1, 1, 1048576, 3};
    wb.date1904 = true;
    return wb;
}

class RoundTrip : public testing::TestWithParam<Case> {};

// The workbook passes through memory alone. The source format is checked apart because difference
// does not compare it, and the two rightly differ there.
TEST_P(RoundTrip, KeepsEverything) {
    Workbook original = GetParam().make();
    Workbook back = xlsx::read_workbook(xlsx::write_workbook(original));
    EXPECT_EQ(xlsx_test::difference(original, back), "");
    EXPECT_EQ(back.source_format, FileFormat::Xlsx);
}

INSTANTIATE_TEST_SUITE_P(Xlsx, RoundTrip,
                         testing::Values(Case{"values", values}, Case{"styles", styles}, Case{"layout", layout},
                                         Case{"sheets", sheets}, Case{"print_table", xlsx_test::print_table}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RoundTripLimits, TextLongerThanExcelHoldsIsCutAtACharacter) {
    Workbook wb = Workbook::with_one_sheet();
    std::string long_text;
    // Each of these characters takes three bytes in UTF-8, so the text is 120,000 bytes long.
    for (int i = 0; i < 20000; ++i) long_text += "中文";  // 40,000 characters
    wb.sheet(1).set_value(1, 1, long_text);
    Workbook back = xlsx::read_workbook(xlsx::write_workbook(wb));
    const std::string text(back.sheet(1).value(1, 1).text());
    // Excel holds 32,767 characters in a cell, here 98,301 bytes. A cut counted in bytes would
    // come out shorter and could split a character.
    EXPECT_EQ(text.size(), 32767u * 3);
    EXPECT_EQ(text, long_text.substr(0, 32767u * 3));
}

TEST(RoundTripLimits, NonFiniteNumbersBecomeNumErrors) {
    Workbook wb = Workbook::with_one_sheet();
    // A cell's number is written as decimal text, which has no form for infinity, so the value
    // comes back as an error.
    wb.sheet(1).set_value(1, 1, std::numeric_limits<double>::infinity());
    Workbook back = xlsx::read_workbook(xlsx::write_workbook(wb));
    EXPECT_EQ(back.sheet(1).value(1, 1), Value(ErrorCode::Num));
}

TEST(RoundTripLimits, InvalidUtf8IsReplacedNotWrittenRaw) {
    Workbook wb = Workbook::with_one_sheet();
    // FF can start no UTF-8 sequence, and C3 needs a continuation byte that the bracket is not.
    // Each becomes one U+FFFD, and the bracket itself must survive.
    wb.sheet(1).set_value(1, 1, std::string("ab\xFF\xC3(cd"));
    Workbook back = xlsx::read_workbook(xlsx::write_workbook(wb));
    EXPECT_EQ(back.sheet(1).value(1, 1), Value(std::string("ab\xEF\xBF\xBD\xEF\xBF\xBD(cd")));
}

}  // namespace
