/*
 * Builds workbooks in memory that gather awkward values, styles, layouts and page settings, and
 * compares two workbooks cell by cell. samples() pairs each builder with a name, and sample()
 * looks one up. difference() returns readable lines about what differs, or an empty string when
 * nothing does, so a test can build a sample, send it through a codec and compare the result.
 * Inside the builders the order of calls matters: later formatting is laid over earlier
 * formatting, and inserted rows shift what was placed before.
 */
#include "sample_workbooks.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <tuple>

namespace sheet_test {

using namespace sheet;

namespace {

// Numbers, texts, booleans and errors at the edges of what a cell can hold, with codes such as
// 00123 stored as text so that their zeros count.
sheet::Workbook values() {
    auto wb = sheet::Workbook::with_one_sheet("数值");
    auto& s = wb.sheet(1);
    sheet::Style text;
    text.number_format = "@";
    const std::vector<Value> row1{std::string("商品编码"), std::string("6901234567890"), std::string("00123"),
                                  -12.5, 0.1, 1.0 / 3, 6901234567890.0, 123456789.0, 0.01, -0.0};
    // Columns count from 1 and the vector from 0, so the last entry, -0.0, lands in column 10.
    for (int c = 1; c <= int(row1.size()); ++c) s.set_value(1, c, row1[std::size_t(c - 1)]);
    s.set_style(1, 2, text);
    s.set_style(1, 3, text);
    // Gaps: cells far apart in a row and rows left out.
    s.set_value(3, 1, true);
    s.set_value(3, 2, false);
    s.set_value(3, 4, sheet::ErrorCode::NA);
    s.set_value(3, 5, sheet::ErrorCode::Div0);
    // Columns 6 to 199 of this row stay empty, and the next filled row is 50, so both kinds of gap
    // occur.
    s.set_value(3, 200, 1e-10);
    s.set_value(50, 3, 1e15);
    s.set_value(51, 1, std::string(""));
    s.set_value(52, 1, std::string("混合 text ü é 𠀀"));
    // 536870911 is 2^29 - 1 and -536870912 is -2^29, the ends of a signed 30-bit integer.
    // 536870912 in the third column is the first whole number past them.
    s.set_value(53, 1, 536870911.0);
    s.set_value(53, 2, -536870912.0);
    s.set_value(53, 3, 536870912.0);
    s.set_value(53, 4, 1234567.89);
    // Row 65536, column 256 is the last cell an .xls sheet has.
    s.set_value(65536, 256, std::string("最后一格"));
    return wb;
}

sheet::Workbook styles() {
    auto wb = sheet::Workbook::with_one_sheet("Sheet1");
    auto& s = wb.sheet(1);
    int r = 1;
    // One fill per row going down column A. Black is among them, so a colour of value zero has to
    // stay distinct from no fill.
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
    // The whole font is assigned again, so italic and the red colour of the first cell do not
    // carry over.
    f.font = {"宋体", 16, true, false, sheet::Underline::Double, kAmber};
    s.set_value(2, 2, std::string("宋体16"));
    s.set_style(2, 2, f);
    sheet::Style b;
    // A border without a colour and one with a colour stand side by side; style_text prints the
    // missing colour as -1.
    b.left = {sheet::LineStyle::Thin, std::nullopt};
    b.right = {sheet::LineStyle::Medium, sheet::Rgb{0, 0, 255}};
    b.top = {sheet::LineStyle::Dashed, kGrey204};
    b.bottom = {sheet::LineStyle::Double, std::nullopt};
    b.halign = sheet::HAlign::Center;
    b.valign = sheet::VAlign::Center;
    b.wrap = true;
    s.set_value(3, 2, std::string("边框\n换行"));
    s.set_style(3, 2, b);
    // The column runs on through both loops: the seven formats take columns 3 to 9 of row 1, and
    // the three alignments take columns 10 to 12 of row 5.
    int c = 3;
    for (const char* format : {"0.00", "@", "yyyy-mm-dd", "#,##0", "0.000_ ", "0%", "[$-804]yyyy\"年\"m\"月\"d\"日\""}) {
        sheet::Style st;
        st.number_format = format;
        // The number is the same under each format, so these cells differ only in their style.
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
    s.set_row_height(1, 25.5);
    s.set_row_height(3, 9.75);
    s.set_row_hidden(4, true);
    s.set_value(1, 1, std::string("标题"));
    // All four cells are formatted before they are merged. difference() compares the covered cells
    // too, so their borders and fill count and not just those of the first cell.
    s.format({1, 1, 1, 4}, [](sheet::Style& st) {
        st.fill = kLightBlue;
        st.halign = sheet::HAlign::Center;
        st.top.style = st.bottom.style = st.left.style = st.right.style = sheet::LineStyle::Thin;
    });
    s.merge({1, 1, 1, 4});
    s.merge({5, 2, 7, 3});
    // The value goes into the top-left cell of the merged block B5:C7, the cell that speaks for
    // the whole block.
    s.set_value(5, 2, 42.0);
    s.set_value(10, 1, std::string("x"));
    sheet::Style yellow;
    yellow.fill = sheet::Rgb{255, 255, 0};
    s.format_columns(6, 6, [&](sheet::Style& st) { st.fill = yellow.fill; });
    // Only row 2 of the coloured column holds a value. The empty cells around it are compared by
    // style as well, so the column's fill has to survive without values to carry it.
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
    ps.left = 0.25;
    ps.right = 0.2;
    ps.top = 0.5;
    ps.bottom = 0.6;
    ps.header = 0.3;
    ps.footer = 0.31;
    ps.header_center = "盘点表";
    // The codes &P, &N and &D stand for page, page count and date, and && for a plain ampersand.
    // They are kept here as raw text and not expanded.
    ps.footer_left = "&\"宋体,常规\"第 &P 页，共 &N 页";
    ps.footer_right = "&\"Arial,常规\"&D &&";
    ps.print_title_rows = sheet::RowSpan{1, 2};
    ps.print_area = sheet::CellRange{1, 1, 59, 10};
    ps.fit_to_page = true;
    ps.fit_wide = 1;
    // Zero sets no limit on the number of pages downwards, while the width is held to one page.
    ps.fit_tall = 0;
    ps.center_horizontally = true;
    ps.zoom = 85;
    // The name is exactly 31 characters, the most Excel allows, and takes 93 bytes in UTF-8. A
    // limit counted in bytes would cut it.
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
    s.set_value(1, 1, std::string(20000, 'a'));
    // Each character takes three bytes in UTF-8 and two in UTF-16, so the text is 27000 bytes here
    // and 18000 in a UTF-16 record.
    std::string cjk;
    for (int i = 0; i < 9000; ++i) cjk += "盘";
    s.set_value(2, 1, cjk);
    // 32767 characters is the longest text an Excel cell can hold.
    s.set_value(3, 1, std::string(32767, 'z'));
    for (int r = 4; r < 3000; ++r) {
        // The tail is 0 to 36 characters long, x on odd rows and blanks on even ones. Row 40 gives
        // 商品40 with three blanks and then é, in column 2. Even rows that are not multiples of five
        // end in blanks, which have to be kept.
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
    // Changes the workbook's default font rather than the font of single cells; the values below
    // are set without any formatting.
    wb.styles().set_normal(normal);
    wb.date1904 = true;
    auto& s = wb.sheet(1);
    s.set_value(1, 1, std::string("默认字体"));
    // The number has no date format, so it is compared as a plain 45000, while the 1904 flag is
    // compared separately.
    s.set_value(2, 1, 45000.0);
    wb.add_sheet("Sheet2");
    wb.sheet(2).set_value(1, 1, std::string("二"));
    return wb;
}

Workbook codes_and_texts() {
    Workbook wb = Workbook::with_one_sheet("数值");
    Sheet& s = wb.sheet(1);
    // The text format has to be in place before assign, which goes by the cell's format. Under
    // General the code 000123 would become the number 123.
    s.format_columns(1, 1, [](Style& st) { st.number_format = "@"; });
    s.assign(1, 1, std::string("6901234567890"));  // a 13-digit code kept as text
    s.assign(2, 1, std::string("000123"));         // leading zeros kept
    s.assign(1, 2, std::string("6901234567890"));  // General: becomes the number
    s.set_value(2, 2, -12.5);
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
    // XML readers turn a bare carriage return and line feed into a single line feed, so the pair
    // survives only if it is escaped when written.
    s.set_value(11, 1, std::string("line one\nline two\r\nline three\ttabbed"));
    // In .xlsx files _x0041_ is itself an escape for the letter A. Written unescaped, this literal
    // text would come back as A.
    s.set_value(12, 1, std::string("control \x01\x1F chars and _x0041_ literally"));
    // The text already contains an entity. Escaping it once and reading it back once has to return
    // the same characters, not a bare ampersand.
    s.set_value(13, 1, std::string("markup <b>&amp;</b> \"quoted\" 'single'"));
    // The emoji lies outside the 16-bit range and needs two UTF-16 units. U+FFFF is not allowed in
    // XML 1.0 at all, even as a character reference.
    s.set_value(14, 1, std::string("emoji \xF0\x9F\x98\x80 and U+FFFF \xEF\xBF\xBF"));
    // A text of one blank is easily lost by XML readers that drop white space, unless the file
    // says to preserve it.
    s.set_value(15, 1, std::string(" "));
    return wb;
}

Workbook row_and_column_formats() {
    Workbook wb = Workbook::with_one_sheet("样式");
    Sheet& s = wb.sheet(1);
    // Gives row r its own number in column A and applies one change to that cell alone, so a
    // reported difference in column A points straight to the feature by its row.
    auto put = [&](int r, const std::function<void(Style&)>& change) {
        s.set_value(r, 1, double(r));
        s.format({r, 1, r, 1}, change);
    };
    put(1, [](Style& st) { st.font = Font{"Arial", 10, true, true, Underline::Double, Rgb{255, 0, 0}}; });
    put(2, [](Style& st) { st.fill = Rgb{200, 200, 200}; });
    put(3, [](Style& st) {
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
    // Whole-row and whole-column formats cross at F14. The two texts below are then placed in
    // cells that have no formatting of their own.
    s.format_rows(14, 14, [](Style& st) { st.font.bold = true; });
    s.format_columns(6, 6, [](Style& st) { st.fill = Rgb{173, 216, 230}; });
    s.set_value(14, 2, std::string("in a bold row"));
    s.set_value(3, 6, std::string("in a blue column"));
    // Starts from the present normal style and changes only the font's name and size, so its other
    // settings stay as they were.
    Style normal = wb.styles().get(kNormalStyle);
    normal.font.name = "宋体";
    normal.font.size = 12;
    wb.styles().set_normal(normal);
    return wb;
}

Workbook widths_and_heights() {
    Workbook wb = Workbook::with_one_sheet("Sheet1");
    Sheet& s = wb.sheet(1);
    const double widths[] = {5, 10, 12.3, 14.5, 20, 11, 7, 0.5, 100, 255};
    // Column 11 is left without a width between these ten and the hidden column 12, so it falls
    // back on the default width set below.
    for (int c = 1; c <= 10; ++c) s.set_column_width(c, widths[c - 1]);
    s.set_column_hidden(12, true);
    s.set_default_column_width(9.57);  // what .xls holds of a default width: 9.5 is a limit below
    s.set_row_height(1, 30);
    s.set_row_height(2, kDefaultRowHeight);  // chosen, though equal to the default
    s.set_row_height(3, 0.75);
    s.set_row_height(40, 409);
    s.set_row_hidden(5, true);
    s.set_value(1, 1, std::string("x"));
    // The merged title reaches across the hidden column 12, and the next block, rows 3 to 6,
    // includes the hidden row 5.
    s.merge({1, 1, 1, 12});
    s.merge({3, 2, 6, 4});
    // This block lies far below the only cell with a value, so the merge has to be kept even
    // though nothing is stored there.
    s.merge({100, 1, 200, 1});
    PageSetup& p = s.page_setup();
    p.orientation = Orientation::Landscape;
    p.paper_size = 8;
    p.zoom = 85;
    p.center_vertically = true;
    p.header_left = "&D";
    p.header_center = "Tom && Jerry";
    // The digits after & set the font size and end at the first character that is not a digit, so
    // 12 is followed directly by 第 as printed text.
    p.header_right = "&\"Arial,Bold\"&12第&P页";
    return wb;
}

Workbook sheets() {
    // Starts without any sheet, unlike the builders that use with_one_sheet, so the four sheets
    // are exactly those added here.
    Workbook wb;
    wb.add_sheet("预盘单").set_value(1, 1, std::string("一"));
    // The apostrophe, blank and brackets mean that a reference to this sheet has to be quoted,
    // with the apostrophe doubled: 'Bob''s 表 (2)'. The print titles and print area below are what
    // need such references in a file.
    Sheet& quoted = wb.add_sheet("Bob's 表 (2)");
    quoted.set_value(2, 2, 2.0);
    quoted.page_setup().print_title_rows = RowSpan{3, 4};
    quoted.page_setup().print_area = CellRange{2, 2, 50, 256};
    wb.add_sheet("Sheet3");  // empty
    Sheet& last = wb.add_sheet("A1");  // a name that reads as a reference
    // The area covers columns A to C over all 65536 rows of an .xls sheet, though the sheet has no
    // cells. Its unquoted name would read as a cell.
    last.page_setup().print_area = CellRange{1, 1, 65536, 3};
    wb.date1904 = true;
    return wb;
}

}  // namespace

// Builds a finished print table in the order a report would: plain data first, then a title row
// pushed in above, then formatting, sizes and page setup. Row numbers before the insertion are one
// lower than those after it.
Workbook print_table() {
    Workbook wb = Workbook::with_one_sheet("复查表");
    Sheet& s = wb.sheet(1);
    const char* headers[] = {"序号", "货号", "品名", "规格", "单位", "数量", "单价", "金额", "差异", "货架号"};
    for (int c = 1; c <= 10; ++c) s.set_value(1, c, std::string(headers[c - 1]));
    s.format_columns(2, 2, [](Style& st) { st.number_format = "@"; });
    for (int r = 2; r <= 11; ++r) {
        s.set_value(r, 1, double(r - 1));
        // Even rows get 0012345 and odd rows the 13-digit code. Both stay text because column 2
        // was formatted as text beforehand.
        s.assign(r, 2, std::string(r % 2 ? "6901234567890" : "0012345"));
        s.set_value(r, 3, std::string("农夫山泉 550ml（箱）"));
        s.set_value(r, 4, std::string("24*550ml"));
        s.set_value(r, 5, std::string("箱"));
        s.set_value(r, 6, double(r * 3));
        s.set_value(r, 7, 2.35);
        s.set_value(r, 8, r * 3 * 2.35);
        // Rows divisible by three get 0 and the others a negative amount; row 4 gets -6.
        s.set_value(r, 9, r % 3 ? -1.5 * r : 0.0);
        if (r != 7) s.set_value(r, 10, std::string("A-0") + std::to_string(r));  // a gap at J7
    }
    // Headings move from row 1 to row 2 and items from rows 2 to 11 to rows 3 to 12. The gap left
    // at J7 is at J8 from here on, and everything below uses the new numbers.
    s.insert_rows(1, 1);
    s.merge({1, 1, 1, 10});
    s.set_value(1, 1, std::string("星河机场店 2024-03-05 21:30 生成盘点表（初盘）复查表"));
    s.format({1, 1, 1, 10}, [](Style& st) {
        st.font.bold = true;
        st.font.size = 16;
        st.halign = HAlign::Center;
        st.valign = VAlign::Center;
        st.fill = Rgb{204, 204, 204};
    });
    s.set_row_height(1, 30);
    s.format({2, 1, 2, 10}, [](Style& st) {
        st.font.bold = true;
        st.fill = Rgb{255, 165, 0};
    });
    for (int r = 3; r <= 12; r += 2)
        s.format({r, 1, r, 10}, [](Style& st) { st.fill = Rgb{173, 216, 230}; });
    // Row 4 lies between the blue bands, so this yellow cell stands alone in a row without fill.
    s.format({4, 9, 4, 9}, [](Style& st) { st.fill = Rgb{255, 255, 0}; });
    // The callback edits the style each cell already has. It sets font name, size, alignment,
    // wrapping and borders, and leaves the bold headings and the fills from above untouched.
    s.format({2, 1, 12, 10}, [](Style& st) {
        st.font.name = "宋体";
        st.font.size = 12;
        st.halign = HAlign::Center;
        st.valign = VAlign::Center;
        st.wrap = true;
        for (Border* b : {&st.left, &st.right, &st.top, &st.bottom}) b->style = LineStyle::Thin;
    });
    s.format({3, 8, 12, 8}, [](Style& st) { st.number_format = "0.00"; });
    const double widths[] = {5, 10, 12.3, 15, 22, 5, 8, 8, 8, 12};
    for (int c = 1; c <= 10; ++c) s.set_column_width(c, widths[c - 1]);
    for (int r = 2; r <= 12; ++r) s.set_row_height(r, 28.5);

    PageSetup& p = s.page_setup();
    p.left = p.right = p.top = 0.2;
    p.bottom = 0.59;
    p.footer = 0.4;
    p.footer_left = "&\"宋体,常规\"复查人:";
    p.footer_center = "&\"宋体,常规\"第&\"Arial,常规\" &P &\"宋体,常规\"页共&\"Arial,常规\"&N&\"宋体,常规\"页";
    p.footer_right = "&\"宋体,常规\"日期:2024-03-05";
    p.fit_to_page = true;
    p.fit_wide = 1;
    p.fit_tall = 0;
    p.center_horizontally = true;
    p.print_title_rows = RowSpan{1, 2};
    p.print_area = CellRange{1, 1, 12, 10};
    return wb;
}

// The list holds the builder functions, not workbooks, so asking for it builds none of them. It is
// created on the first call and lives until the program ends, which keeps the returned reference
// valid.
const std::vector<Sample>& samples() {
    static const std::vector<Sample> all{
        {"values", values},
        {"styles", styles},
        {"layout", layout},
        {"page_setup", page_setup},
        {"long_strings", long_strings},
        {"normal_font", normal_font},
        {"codes_and_texts", codes_and_texts},
        {"row_and_column_formats", row_and_column_formats},
        {"widths_and_heights", widths_and_heights},
        {"sheets", sheets},
        {"print_table", print_table},
    };
    return all;
}

// Searches from the front and returns a reference into the lasting list. An unknown name throws,
// so a misspelt sample cannot pass unnoticed.
const Sample& sample(const std::string& name) {
    for (const Sample& s : samples())
        if (s.name == name) return s;
    throw std::invalid_argument("no sample " + name);
}

namespace {

// Seventeen significant digits tell any two different doubles apart, so unequal numbers never
// print alike. Texts are put in quotes, which separates the text 5 from the number 5.
std::string describe(const Value& v) {
    if (v.is_empty()) return "(empty)";
    if (v.is_number()) {
        std::ostringstream o;
        o.precision(17);
        o << v.number();
        return o.str();
    }
    if (v.is_text()) return "\"" + std::string(v.text()) + "\"";
    return text_of(v);
}

// Spells out a style on one line for a failure message. A colour that is not set prints as -1,
// which keeps it apart from black, printed as 0.
std::string style_text(const Style& s) {
    std::ostringstream o;
    o << s.font.name << ' ' << s.font.size << (s.font.bold ? " bold" : "") << (s.font.italic ? " italic" : "")
      << " u" << int(s.font.underline) << " colour " << (s.font.colour ? int(s.font.colour->excel()) : -1) << " fill "
      << (s.fill ? int(s.fill->excel()) : -1) << " borders";
    for (const Border* b : {&s.left, &s.right, &s.top, &s.bottom})
        o << ' ' << int(b->style) << '/' << (b->colour ? int(b->colour->excel()) : -1);
    o << " align " << int(s.halign) << '/' << int(s.valign) << (s.wrap ? " wrap" : "") << " format " << s.number_format;
    return o.str();
}

// Writes the page settings on one line. Header and footer parts stand in brackets so that empty
// parts and blanks at their ends can be seen.
std::string page_setup_text(const PageSetup& p) {
    std::ostringstream o;
    auto range = [](const std::optional<CellRange>& r) {
        return r ? cell_name(r->row1, r->col1) + ":" + cell_name(r->row2, r->col2) : std::string("none");
    };
    o << "orientation " << int(p.orientation) << " paper " << p.paper_size << " margins " << p.left << ',' << p.right
      << ',' << p.top << ',' << p.bottom << ',' << p.header << ',' << p.footer << " fit " << p.fit_to_page
      << p.fit_wide << p.fit_tall << " zoom " << p.zoom << " centre " << p.center_horizontally
      << p.center_vertically << " titles "
      << (p.print_title_rows
              ? std::to_string(p.print_title_rows->first) + "-" + std::to_string(p.print_title_rows->last)
              : std::string("none"))
      << " area " << range(p.print_area) << " header [" << p.header_left << "][" << p.header_center << "]["
      << p.header_right << "] footer [" << p.footer_left << "][" << p.footer_center << "][" << p.footer_right << "]";
    return o.str();
}

}  // namespace

// Row heights and column widths may differ by the given precision; everything else has to be
// equal. An empty result means no difference was found.
std::string difference(const Workbook& a, const Workbook& b, Precision precision) {
    std::vector<std::string> found;
    constexpr std::size_t kEnough = 12;  // past the first few, more lines only bury the cause
    // Records a line and returns true once twelve are collected. Callers write the comparison
    // first and differ after &&, so a line is added only for a real difference and the early
    // return happens only when the list is full.
    auto differ = [&](std::string line) {
        found.push_back(std::move(line));
        return found.size() >= kEnough;
    };
    auto report = [&] {
        std::string out;
        for (const std::string& line : found) out += line + "\n";
        return out;
    };
    // Without equal counts the sheets cannot be paired by index, so this is the only line
    // reported.
    if (a.sheet_count() != b.sheet_count())
        return "sheet count " + std::to_string(a.sheet_count()) + " vs " + std::to_string(b.sheet_count()) + "\n";
    if (a.date1904 != b.date1904 && differ("date system")) return report();
    for (int i = 1; i <= a.sheet_count(); ++i) {
        const Sheet& x = a.sheet(i);
        const Sheet& y = b.sheet(i);
        std::string at = "sheet " + x.name() + ": ";
        if (x.name() != y.name() && differ(at + "name " + y.name())) return report();
        // One past the last stored row and column: a codec must not add cells either.
        int rows = std::max(x.row_count(), y.row_count()) + 1;
        int cols = std::max(x.col_count(), y.col_count()) + 1;
        // The values sample has a cell at row 65536, column 256, so this visits 65537 by 257 cells
        // there, nearly 17 million. Extra work in the inner loop is felt.
        for (int r = 1; r <= rows; ++r) {
            for (int c = 1; c <= cols; ++c) {
                // The style is compared only when the values agree, so a cell adds at most one
                // line to the report.
                if (!(x.value(r, c) == y.value(r, c))) {
                    if (differ(at + cell_name(r, c) + " value " + describe(x.value(r, c)) + " vs " +
                               describe(y.value(r, c))))
                        return report();
                } else if (!(x.style(r, c) == y.style(r, c))) {
                    if (differ(at + cell_name(r, c) + " style\n  " + style_text(x.style(r, c)) + "\n  " +
                               style_text(y.style(r, c))))
                        return report();
                }
            }
            // A height set on one side only is a difference whatever the precision. The missing
            // one is printed as -1.
            auto hx = x.row_height(r), hy = y.row_height(r);
            if ((hx.has_value() != hy.has_value() || (hx && std::abs(*hx - *hy) > precision.height)) &&
                differ(at + "row " + std::to_string(r) + " height " + std::to_string(hx.value_or(-1)) + " vs " +
                       std::to_string(hy.value_or(-1))))
                return report();
            const Row* rx = x.row(r);
            const Row* ry = y.row(r);
            // A row that was never stored gives a null pointer, so it is tested before its fields
            // are read. Such a row counts as not set by hand, the same as a stored row without a
            // height.
            if ((rx && rx->height && rx->custom_height) != (ry && ry->height && ry->custom_height) &&
                differ(at + "row " + std::to_string(r) + " height set by hand"))
                return report();
            if (x.row_hidden(r) != y.row_hidden(r) && differ(at + "row " + std::to_string(r) + " hidden"))
                return report();
        }
        for (int c = 1; c <= cols; ++c) {
            if (std::abs(x.column_width(c) - y.column_width(c)) > precision.width &&
                differ(at + "column " + column_letters(c) + " width " + std::to_string(x.column_width(c)) + " vs " +
                       std::to_string(y.column_width(c))))
                return report();
            if (x.column_hidden(c) != y.column_hidden(c) && differ(at + "column " + column_letters(c) + " hidden"))
                return report();
        }
        // These are copies, sorted by position, so the order in which merges were added or read
        // does not count and the sheets stay unchanged.
        auto mx = x.merges(), my = y.merges();
        auto order = [](const CellRange& p, const CellRange& q) {
            return std::tie(p.row1, p.col1, p.row2, p.col2) < std::tie(q.row1, q.col1, q.row2, q.col2);
        };
        std::sort(mx.begin(), mx.end(), order);
        std::sort(my.begin(), my.end(), order);
        if (mx != my && differ(at + "merges differ")) return report();
        const PageSetup &p = x.page_setup(), &q = y.page_setup();
        if (!(p == q) && differ(at + "page setup: " + page_setup_text(p) + "\n  vs " + page_setup_text(q)))
            return report();
    }
    return report();
}
}  // namespace sheet_test
