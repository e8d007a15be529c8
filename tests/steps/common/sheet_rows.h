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

}  // namespace step_test
