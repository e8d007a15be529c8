#include "shelf_table_sheet.h"

#include <cstdio>

namespace steps::shelftable {

namespace {

constexpr const char* kHeaders[10] = {"序号", "货架位置", "货号", "品名", "规格",
                                      "单位", "系统库存", "初盘数量", "零售价", "备注"};
constexpr int kLastColumn = 10;  // J
constexpr sheet::Rgb kHeaderFill{200, 200, 200};

void as_text(sheet::Style& s) {
    // Named rather than a literal: GCC 12 warns falsely (-Wrestrict) on the literal here.
    static const std::string kTextFormat = "@";
    s.number_format = kTextFormat;
}

}  // namespace

std::string shelf_table_title(const std::string& store, const LocalTime& now) {
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d", now.year, now.month, now.day, now.hour,
                  now.minute);
    return store + " " + stamp + " 生成电子货架表";
}

sheet::Workbook make_shelf_table(const ItemRecords& items, const std::string& title) {
    sheet::Workbook book = sheet::Workbook::with_one_sheet();
    sheet::Sheet& table = book.sheet(1);

    table.merge({1, 1, 1, kLastColumn});
    table.assign(1, 1, title);
    table.format({1, 1, 1, 1}, [](sheet::Style& s) {
        s.halign = sheet::HAlign::Center;
        s.font.bold = true;
        s.font.size = 14;
    });

    for (int c = 1; c <= kLastColumn; ++c) table.assign(2, c, std::string(kHeaders[c - 1]));

    int row = 3;
    for (const ItemRecord& item : items.in_order()) {
        table.assign(row, 1, double(row - 2));
        for (int c = 2; c <= kLastColumn; ++c) table.assign(row, c, item.column(c));
        // The code goes in as the text the gathering keyed on, into a "@" cell, so that 00123
        // and long bar codes come back as they were and a lookup by text finds them.
        table.format({row, 3, row, 3}, as_text);
        table.assign(row, 3, item.code);
        ++row;
    }
    int last = row - 1;

    // Fitted before the header row turns bold, as the widths have always been.
    table.autofit_columns(1, kLastColumn);
    table.format_rows(2, 2, [](sheet::Style& s) { s.font.bold = true; });
    table.format({2, 1, 2, kLastColumn}, [](sheet::Style& s) { s.fill = kHeaderFill; });
    table.format({1, 1, last, kLastColumn}, [](sheet::Style& s) {
        s.left.style = s.right.style = s.top.style = s.bottom.style = sheet::LineStyle::Thin;
    });
    return book;
}

}  // namespace steps::shelftable
