/*
 * Builds six small workbooks in memory, each loaded with cases that are easy to lose in the .xls
 * format: extreme values, styles, layout, page setup, very long strings and a changed default
 * font. samples() hands out their names with the functions that make them, so each call of make
 * gives a test its own fresh workbook. Rows, columns and sheets are counted from 1 throughout.
 */
#include "xls_samples.h"

namespace xls_test {

namespace {

using sheet::Value;

// Barcodes are stored as strings beside the same digits as a number, so a codec that turns text
// into numbers, or drops the leading zeros of "00123", is caught.
sheet::Workbook values() {
    auto wb = sheet::Workbook::with_one_sheet("数值");
    auto& s = wb.sheet(1);
    sheet::Style text;
    text.number_format = "@";
    const std::vector<Value> row1{std::string("商品编码"), std::string("6901234567890"), std::string("00123"),
                                  -12.5, 0.1, 1.0 / 3, 6901234567890.0, 123456789.0, 0.01, -0.0};
    for (int c = 1; c <= int(row1.size()); ++c) s.set_value(1, c, row1[std::size_t(c - 1)]);
    s.set_style(1, 2, text);
    s.set_style(1, 3, text);
    // Gaps: cells far apart in a row and rows left out.
    s.set_value(3, 1, true);
    s.set_value(3, 2, false);
    s.set_value(3, 4, sheet::ErrorCode::NA);
    s.set_value(3, 5, sheet::ErrorCode::Div0);
    s.set_value(3, 200, 1e-10);
    s.set_value(50, 3, 1e15);
    s.set_value(51, 1, std::string(""));
    // The last character lies outside the basic plane and takes two UTF-16 units, so counting
    // characters instead of units would give a wrong string length.
    s.set_value(52, 1, std::string("混合 text ü é 𠀀"));
    // Integers in BIFF's short RK form have 30 signed bits, from -536870912 to 536870911. The
    // first two values are those ends and the third is one past the upper one. 1234567.89 can also
    // be short, as the integer 123456789 with the divide-by-100 flag.
    s.set_value(53, 1, 536870911.0);
    s.set_value(53, 2, -536870912.0);
    s.set_value(53, 3, 536870912.0);
    s.set_value(53, 4, 1234567.89);
    // Row 65536, column 256 (IV65536) is the last cell a BIFF8 sheet can hold.
    s.set_value(65536, 256, std::string("最后一格"));
    return wb;
}

sheet::Workbook styles() {
    auto wb = sheet::Workbook::with_one_sheet("Sheet1");
    auto& s = wb.sheet(1);
    int r = 1;
    // Colours in .xls cells are indexes into a palette, so a colour such as {1, 2, 3}, which the
    // default palette lacks, needs an entry of its own.
    for (auto fill : {kLightBlue, kOrange, kAmber, kGrey200, kGrey204, sheet::Rgb{0, 0, 0}, sheet::Rgb{1, 2, 3}}) {
        sheet::Style st;
        st.fill = fill;
        s.set_value(r, 1, std::string("填充"));
        s.set_style(r++, 1, st);
    }
    sheet::Style f;
    f.font = {"Arial", 10, true, true, sheet::Underline::Single, sheet::Rgb{255, 0, 0}};
    s.set_value(1, 2, std::string("Arial"));
    s.set_style(1, 2, f);
    // The whole font is assigned anew, so the italic and red of the Arial cell do not carry over.
    f.font = {"宋体", 16, true, false, sheet::Underline::Double, kAmber};
    s.set_value(2, 2, std::string("宋体16"));
    s.set_style(2, 2, f);
    sheet::Style b;
    // Each side has a different line style, which shows up sides that are swapped; two of them
    // have no colour of their own.
    b.left = {sheet::LineStyle::Thin, std::nullopt};
    b.right = {sheet::LineStyle::Medium, sheet::Rgb{0, 0, 255}};
    b.top = {sheet::LineStyle::Dashed, kGrey204};
    b.bottom = {sheet::LineStyle::Double, std::nullopt};
    b.halign = sheet::HAlign::Center;
    b.valign = sheet::VAlign::Center;
    b.wrap = true;
    s.set_value(3, 2, std::string("边框\n换行"));
    s.set_style(3, 2, b);
    // The column runs on through both loops: the seven number formats fill columns 3 to 9 of row
    // 1, and the three alignments columns 10 to 12 of row 5.
    int c = 3;
    for (const char* format : {"0.00", "@", "yyyy-mm-dd", "#,##0", "0.000_ ", "0%", "[$-804]yyyy\"年\"m\"月\"d\"日\""}) {
        sheet::Style st;
        st.number_format = format;
        s.set_value(1, c, 1234.5);
        s.set_style(1, c++, st);
    }
    for (auto h : {sheet::HAlign::Left, sheet::HAlign::Right, sheet::HAlign::Distributed}) {
        sheet::Style st;
        st.halign = h;
        st.valign = sheet::VAlign::Top;
        s.set_value(5, c, std::string("对齐"));
        s.set_style(5, c++, st);
    }
    return wb;
}

sheet::Workbook layout() {
    auto wb = sheet::Workbook::with_one_sheet("Sheet1");
    auto& s = wb.sheet(1);
    s.set_column_width(1, 12);
    s.set_column_width(2, 8.5);
    s.set_column_width(3, 30);
    s.set_column_width(4, 30);
    s.set_column_hidden(5, true);
    // Heights are stored in twentieths of a point, and both values here are whole there: 25.5 is
    // 510 and 9.75 is 195.
    s.set_row_height(1, 25.5);
    s.set_row_height(3, 9.75);
    s.set_row_hidden(4, true);
    s.set_value(1, 1, std::string("标题"));
    // The format covers A1:D1 but only A1 has a value, so B1:D1 are blank cells whose fill and
    // borders must be kept under the merge.
    s.format({1, 1, 1, 4}, [](sheet::Style& st) {
        st.fill = kLightBlue;
        st.halign = sheet::HAlign::Center;
        st.top.style = st.bottom.style = st.left.style = st.right.style = sheet::LineStyle::Thin;
    });
    s.merge({1, 1, 1, 4});
    s.merge({5, 2, 7, 3});
    s.set_value(5, 2, 42.0);
    s.set_value(10, 1, std::string("x"));
    sheet::Style yellow;
    yellow.fill = sheet::Rgb{255, 255, 0};
    // The format belongs to the column as a whole, while the value put in F2 afterwards gives the
    // same column an ordinary cell too.
    s.format_columns(6, 6, [&](sheet::Style& st) { st.fill = yellow.fill; });
    s.set_value(2, 6, 7.0);
    return wb;
}

sheet::Workbook page_setup() {
    auto wb = sheet::Workbook::with_one_sheet("打印表");
    auto& s = wb.sheet(1);
    s.set_value(1, 1, std::string("货架号"));
    auto& ps = s.page_setup();
    ps.orientation = sheet::Orientation::Landscape;
    ps.paper_size = 9;
    // The six margins all differ, so two of them swapped by the codec cannot go unnoticed.
    ps.left = 0.25;
    ps.right = 0.2;
    ps.top = 0.5;
    ps.bottom = 0.6;
    ps.header = 0.3;
    ps.footer = 0.31;
    ps.header_center = "盘点表";
    ps.footer_left = "&\"宋体,常规\"第 &P 页，共 &N 页";
    // In header and footer codes a doubled ampersand stands for a literal one, which must not be
    // taken for the start of another code.
    ps.footer_right = "&\"Arial,常规\"&D &&";
    ps.print_title_rows = sheet::RowSpan{1, 2};
    ps.print_area = sheet::CellRange{1, 1, 59, 10};
    ps.fit_to_page = true;
    ps.fit_wide = 1;
    // Zero leaves the number of pages down open, while the width is held to one page.
    ps.fit_tall = 0;
    ps.center_horizontally = true;
    ps.zoom = 85;
    // The name has 31 characters, the longest Excel allows, and takes 93 bytes in UTF-8, so a
    // limit counted in bytes would cut it. The sheet's own title row checks that print titles stay
    // with their sheet.
    auto& second = wb.add_sheet("第二张表的名字有三十一个字符一二三四五六七八九十一二三四五六七");
    second.set_value(2, 2, 1.0);
    second.page_setup().print_title_rows = sheet::RowSpan{3, 3};
    return wb;
}

// Strings long enough to be split over CONTINUE records, compressed and UTF-16, and enough of
// them to fill several records with strings ending on and around record boundaries.
sheet::Workbook long_strings() {
    auto wb = sheet::Workbook::with_one_sheet("Sheet1");
    auto& s = wb.sheet(1);
    // A BIFF8 record holds at most 8224 bytes of data. The 20000 letters take one byte each, the
    // 9000 Chinese characters two each (18000 bytes), and 32767 is the longest text an Excel cell
    // can have.
    s.set_value(1, 1, std::string(20000, 'a'));
    std::string cjk;
    for (int i = 0; i < 9000; ++i) cjk += "盘";
    s.set_value(2, 1, cjk);
    s.set_value(3, 1, std::string(32767, 'z'));
    // The padding grows from 0 to 36 characters and starts again, which shifts where strings end.
    // Row 40 gets "商品40", three spaces and "é", in column 2; even rows without the "é" end in
    // spaces that must not be trimmed.
    for (int r = 4; r < 3000; ++r) {
        std::string t = "商品" + std::to_string(r) + std::string(std::size_t(r % 37), r % 2 ? 'x' : ' ');
        if (r % 5 == 0) t += "é";
        s.set_value(r, 1 + r % 3, t);
    }
    return wb;
}

sheet::Workbook normal_font() {
    sheet::Workbook wb = sheet::Workbook::with_one_sheet("Sheet1");
    sheet::Style normal;
    normal.font.name = "宋体";
    normal.font.size = 12;
    wb.styles().set_normal(normal);
    // The flag changes the day that serial numbers count from, not the numbers, so 45000 must come
    // back as 45000.
    wb.date1904 = true;
    auto& s = wb.sheet(1);
    s.set_value(1, 1, std::string("默认字体"));
    s.set_value(2, 1, 45000.0);
    wb.add_sheet("Sheet2");
    wb.sheet(2).set_value(1, 1, std::string("二"));
    return wb;
}

}  // namespace

const std::vector<Sample>& samples() {
    // The list is made on the first call and lives until exit, so the returned reference stays
    // valid. It holds only functions; no workbook is built until make is called.
    static const std::vector<Sample> all{
        {"values", values},       {"styles", styles},           {"layout", layout},
        {"page_setup", page_setup}, {"long_strings", long_strings}, {"normal_font", normal_font},
    };
    return all;
}

}  // namespace xls_test
