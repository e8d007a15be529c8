#pragma once
// Exports built in code, as the steps' tests give them: rows of values under a header row.
#include <string>
#include <vector>

#include "outside/sheet/workbook.h"

namespace step_test {

using sheet::Value;
using Row = std::vector<Value>;

inline Value T(std::string text) { return Value(std::move(text)); }
inline Value N(double n) { return Value(n); }
inline const Value E{};

// One sheet: its header row (in `header_style`), then the rows given, from row 2.
inline sheet::Workbook export_of(const std::string& sheet_name, const std::vector<std::string>& headers,
                                 const std::vector<Row>& rows, const sheet::Style& header_style = {}) {
    sheet::Workbook book = sheet::Workbook::with_one_sheet(sheet_name);
    sheet::Sheet& s = book.sheet(1);
    for (std::size_t c = 0; c < headers.size(); ++c) {
        s.set_value(1, int(c) + 1, headers[c]);
        if (header_style != sheet::Style{}) s.set_style(1, int(c) + 1, header_style);
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t c = 0; c < rows[i].size(); ++c) s.set_value(int(i) + 2, int(c) + 1, rows[i][c]);
    return book;
}

// The electronic shelf table as button 3 leaves it: its title merged over A1:J1, the header row,
// then 序号, 货架位置 and 货号 (as given) from row 3.
struct Shelf {
    std::string shelves;  // "A01货架/B03货架"
    Value code;
};
inline sheet::Workbook shelf_table(const std::vector<Shelf>& rows, const std::string& sheet_name = "电子货架表") {
    sheet::Workbook book = sheet::Workbook::with_one_sheet(sheet_name);
    sheet::Sheet& s = book.sheet(1);
    s.set_value(1, 1, std::string("星河机场店 2024-03-05 20:00 生成电子货架表"));
    s.merge({1, 1, 1, 10});
    const char* headers[] = {"序号", "货架位置", "货号", "品名"};
    for (int c = 1; c <= 4; ++c) s.set_value(2, c, std::string(headers[c - 1]));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int r = int(i) + 3;
        s.set_value(r, 1, double(i + 1));
        s.set_value(r, 2, rows[i].shelves);
        s.set_value(r, 3, rows[i].code);
        s.set_value(r, 4, std::string("商品"));
    }
    return book;
}

}  // namespace step_test
