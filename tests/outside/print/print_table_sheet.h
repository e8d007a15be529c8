#pragma once
// A print table laid out by hand with the finishing the stores' tables get (title row merged over
// the columns, header row, bordered item rows, 宋体 12, A4 portrait, titles $1:$2, one page wide,
// the three footers), for tests that must not wait for the steps that write the real ones.
#include <optional>
#include <string>
#include <vector>

#include "outside/sheet/workbook.h"

namespace print_test {

struct TableShape {
    std::vector<double> widths;  // characters, from column A on
    int items = 10;
    std::optional<double> item_height = 20;  // points; none: automatic
    double title_height = 30;
    std::optional<int> print_area_last_col;
    std::string date = "2024-03-05";
};

inline const char* kLeftFooter = "&\"宋体,常规\"复查人:";
inline const char* kCenterFooter = "&\"宋体,常规\"第&\"Arial,常规\" &P &\"宋体,常规\"页共&\"Arial,常规\"&N&\"宋体,常规\"页";

// The button 4 table's widths, A to L.
inline const std::vector<double> kRecheckWidths{5, 10, 12.3, 15, 22, 5, 8, 8, 8, 8, 12, 22};

inline sheet::Workbook print_table(const TableShape& shape) {
    sheet::Workbook book = sheet::Workbook::with_one_sheet("Sheet1");
    sheet::Sheet& s = book.sheet(1);
    const int cols = int(shape.widths.size());
    const int last = shape.items + 2;
    s.set_value(1, 1, "星河机场店 2024-03-05 14:30 生成盘点表（初盘）复查表");
    s.merge({1, 1, 1, cols});
    for (int c = 1; c <= cols; ++c) {
        s.set_value(2, c, "表头" + std::to_string(c));
        s.set_column_width(c, shape.widths[std::size_t(c - 1)]);
    }
    for (int r = 3; r <= last; ++r) {
        s.set_value(r, 1, double(r - 2));
        s.set_value(r, 2, "690123456" + std::to_string(1000 + r));
        for (int c = 3; c <= cols; ++c) s.set_value(r, c, "商品" + std::to_string(r) + "-" + std::to_string(c));
        if (shape.item_height) s.set_row_height(r, *shape.item_height);
    }
    s.set_row_height(1, shape.title_height);
    s.set_row_height(2, 20);
    s.format({1, 1, 1, cols}, [](sheet::Style& st) {
        st.font.bold = true;
        st.font.size = 16;
        st.fill = sheet::Rgb{204, 204, 204};
        st.halign = sheet::HAlign::Center;
        st.valign = sheet::VAlign::Center;
    });
    s.format({2, 1, last, cols}, [](sheet::Style& st) {
        st.font.name = "宋体";
        st.font.size = 12;
        st.halign = sheet::HAlign::Center;
        st.valign = sheet::VAlign::Center;
        st.wrap = true;
        st.left.style = st.right.style = st.top.style = st.bottom.style = sheet::LineStyle::Thin;
    });
    s.format({2, 1, 2, cols}, [](sheet::Style& st) {
        st.font.bold = true;
        st.fill = sheet::Rgb{255, 165, 0};
    });
    for (int r = 3; r <= last; r += 2)
        s.format({r, 1, r, cols}, [](sheet::Style& st) { st.fill = sheet::Rgb{173, 216, 230}; });
    sheet::PageSetup& ps = s.page_setup();
    ps.print_title_rows = sheet::RowSpan{1, 2};
    ps.footer_left = kLeftFooter;
    ps.footer_center = kCenterFooter;
    ps.footer_right = "&\"宋体,常规\"日期:" + shape.date;
    ps.fit_to_page = true;
    ps.fit_wide = 1;
    ps.fit_tall = 0;
    ps.left = ps.right = ps.top = 0.2;
    ps.bottom = 0.59;
    ps.footer = 0.4;
    ps.center_horizontally = true;
    ps.paper_size = 9;
    if (shape.print_area_last_col) ps.print_area = sheet::CellRange{1, 1, last, *shape.print_area_last_col};
    return book;
}

}  // namespace print_test
