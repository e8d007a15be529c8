/*
 * Builds one finished print table as a test workbook and compares two workbooks cell by cell. The
 * table is filled first and a title row is then inserted above it, so coordinates before and after
 * that step differ by one row. The comparison stops at the first mismatch and returns it as text,
 * or an empty string when it finds none. Two private helpers turn values and styles into the words
 * of that message; they play no part in deciding equality.
 */
#include "sample_workbooks.h"

#include <fstream>
#include <sstream>
#include <variant>

namespace xlsx_test {

using namespace sheet;

Workbook print_table() {
    Workbook wb = Workbook::with_one_sheet("复查表");
    Sheet& s = wb.sheet(1);
    const char* headers[] = {"序号", "货号", "品名", "规格", "单位", "数量", "单价", "金额", "差异", "货架号"};
    for (int c = 1; c <= 10; ++c) s.set_value(1, c, std::string(headers[c - 1]));
    // Must come before the assign calls in the loop, or the codes would be taken for numbers and
    // 0012345 would lose its zeros.
    s.format_columns(2, 2, [](Style& st) { st.number_format = "@"; });
    for (int r = 2; r <= 11; ++r) {
        s.set_value(r, 1, double(r - 1));
        // Odd rows get a 13-digit code and even rows one with leading zeros.
        s.assign(r, 2, std::string(r % 2 ? "6901234567890" : "0012345"));
        s.set_value(r, 3, std::string("农夫山泉 550ml（箱）"));
        s.set_value(r, 4, std::string("24*550ml"));
        s.set_value(r, 5, std::string("箱"));
        s.set_value(r, 6, double(r * 3));
        s.set_value(r, 7, 2.35);
        s.set_value(r, 8, r * 3 * 2.35);
        // Rows divisible by 3 get 0 and the others a negative number: row 2 gives -3, row 3 gives
        // 0.
        s.set_value(r, 9, r % 3 ? -1.5 * r : 0.0);
        // Rows are still counted without the title here; the insert below moves the gap to J8.
        if (r != 7) s.set_value(r, 10, std::string("A-0") + std::to_string(r));  // a gap at J7
    }
    // Moves the headers from row 1 to row 2 and the data from rows 2-11 to rows 3-12. Every
    // coordinate after this line counts the title row, so a new step must go on the right side of
    // it.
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
    // Stripes rows 3, 5, 7, 9 and 11; the even rows stay without a fill.
    for (int r = 3; r <= 12; r += 2)
        s.format({r, 1, r, 10}, [](Style& st) { st.fill = Rgb{173, 216, 230}; });
    // I4 lies in a row without a stripe, so its yellow replaces no other fill.
    s.format({4, 9, 4, 9}, [](Style& st) { st.fill = Rgb{255, 255, 0}; });
    // Starts at row 2 so that the title keeps its size of 16. It sets fields that the header,
    // stripe and highlight steps left alone, which lets their bold and fills stand.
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
    // Each &"name,style" code sets the font for the text after it. In the centre footer &P is the
    // page number and &N the number of pages, so the fonts change several times within one line.
    p.footer_left = "&\"宋体,常规\"复查人:";
    p.footer_center = "&\"宋体,常规\"第&\"Arial,常规\" &P &\"宋体,常规\"页共&\"Arial,常规\"&N&\"宋体,常规\"页";
    p.footer_right = "&\"宋体,常规\"日期:2024-03-05";
    p.fit_to_page = true;
    p.fit_wide = 1;
    // Zero sets no limit on the height: the table is one page wide and as many pages tall as it
    // needs.
    p.fit_tall = 0;
    p.center_horizontally = true;
    // Repeats the title and the header row on each printed page; the area below covers A1:J12,
    // title included.
    p.print_title_rows = RowSpan{1, 2};
    p.print_area = CellRange{1, 1, 12, 10};
    return wb;
}

namespace {

// Seventeen digits are enough to tell any two doubles apart, so 0.1 prints as 0.10000000000000001
// and a mismatch in the last bit is visible. The quotes around text show blanks at its ends and
// set the text "1" apart from the number 1.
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

// Enumerations print as their numbers and a missing colour as -1. Borders come in the order left,
// right, top, bottom, each as style and colour.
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

}  // namespace

// The order of the checks decides what is reported. Sheet counts come first because the loop uses
// one index for both workbooks; after that each sheet is finished before the next, rows before
// columns, then merges and page setup.
std::string difference(const Workbook& a, const Workbook& b) {
    if (a.sheet_count() != b.sheet_count())
        return "sheet count " + std::to_string(a.sheet_count()) + " vs " + std::to_string(b.sheet_count());
    if (a.date1904 != b.date1904) return "date system";
    for (int i = 1; i <= a.sheet_count(); ++i) {
        const Sheet& x = a.sheet(i);
        const Sheet& y = b.sheet(i);
        std::string at = "sheet " + x.name() + ": ";
        if (x.name() != y.name()) return at + "name " + y.name();
        // Takes the larger extent, so a cell that just one side has is found, and goes one row and
        // one column past it to compare the formats and sizes that hold beyond the used cells.
        int rows = std::max(x.row_count(), y.row_count()) + 1;
        int cols = std::max(x.col_count(), y.col_count()) + 1;
        for (int r = 1; r <= rows; ++r) {
            for (int c = 1; c <= cols; ++c) {
                if (!(x.value(r, c) == y.value(r, c)))
                    return at + cell_name(r, c) + " value " + describe(x.value(r, c)) + " vs " + describe(y.value(r, c));
                if (!(x.style(r, c) == y.style(r, c)))
                    return at + cell_name(r, c) + " style\n  " + style_text(x.style(r, c)) + "\n  " + style_text(y.style(r, c));
            }
            // A height is optional, so a row with none differs from a row set to the default
            // height. The message shows -1 for none.
            if (x.row_height(r) != y.row_height(r))
                return at + "row " + std::to_string(r) + " height " + std::to_string(x.row_height(r).value_or(-1)) +
                       " vs " + std::to_string(y.row_height(r).value_or(-1));
            if (x.row_hidden(r) != y.row_hidden(r)) return at + "row " + std::to_string(r) + " hidden";
        }
        for (int c = 1; c <= cols; ++c) {
            if (x.column_width(c) != y.column_width(c))
                return at + "column " + column_letters(c) + " width " + std::to_string(x.column_width(c)) + " vs " +
                       std::to_string(y.column_width(c));
            if (x.column_hidden(c) != y.column_hidden(c)) return at + "column " + column_letters(c) + " hidden";
        }
        if (x.merges() != y.merges()) return at + "merges differ";
        const PageSetup &p = x.page_setup(), &q = y.page_setup();
        // The whole page setup decides equality, but the message tells just whether titles and
        // area are present. Two different print areas therefore show as 1/1.
        if (!(p == q)) {
            std::ostringstream o;
            o << at << "page setup: orientation " << int(p.orientation) << '/' << int(q.orientation) << " paper "
              << p.paper_size << '/' << q.paper_size << " margins " << p.left << ',' << p.right << ',' << p.top << ','
              << p.bottom << ',' << p.header << ',' << p.footer << " / " << q.left << ',' << q.right << ',' << q.top
              << ',' << q.bottom << ',' << q.header << ',' << q.footer << " fit " << p.fit_to_page << p.fit_wide
              << p.fit_tall << '/' << q.fit_to_page << q.fit_wide << q.fit_tall << " zoom " << p.zoom << '/' << q.zoom
              << " centre " << p.center_horizontally << p.center_vertically << '/' << q.center_horizontally
              << q.center_vertically << " titles " << bool(p.print_title_rows) << '/' << bool(q.print_title_rows)
              << " area " << bool(p.print_area) << '/' << bool(q.print_area) << "\n footer [" << p.footer_left << "]["
              << p.footer_center << "][" << p.footer_right << "] vs [" << q.footer_left << "][" << q.footer_center
              << "][" << q.footer_right << "] header [" << p.header_left << "][" << p.header_center << "]["
              << p.header_right << "] vs [" << q.header_left << "][" << q.header_center << "][" << q.header_right << "]";
            return o.str();
        }
    }
    return "";
}

}  // namespace xlsx_test
