#pragma once
// Inputs for buttons 4, 5 and 6 that make print tables of several pages: every code on a shelf of
// the electronic shelf table and in the pre-count total, every row with a difference.
#include <string>
#include <vector>

#include "tests/steps/recheck/recheck_workspace.h"
#include "tests/steps/selfcheck/selfcheck_workspace.h"

namespace print_tables {

constexpr int kItems = 130;
// Every third item has a 13-digit bar code, which the reports hold as a number, as back offices
// export some codes; the shelf table and the pre-count total hold every code as text.
inline std::string code(int i) { return std::to_string(i % 3 ? 100100 + i : 6901234500000 + i); }
inline sheet::Value exported_code(int i) {
    return i % 3 ? sheet::Value(code(i)) : sheet::Value(double(6901234500000 + i));
}

// Report rows made by `row(i)`, with the electronic shelf table and the pre-count total they need.
template <class MakeRow>
std::vector<recheck_test::Row> report_rows(const recheck_test::Workspace& w, MakeRow row) {
    using namespace recheck_test;
    std::vector<Row> rows;
    std::vector<std::string> codes;
    for (int i = 0; i < kItems; ++i) codes.push_back(code(i)), rows.push_back(row(i));
    std::vector<Shelf> shelves;
    std::vector<Stock> stock;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        shelves.push_back({i % 2 ? "A01货架" : "B02货架", codes[i].c_str()});
        stock.push_back({codes[i].c_str(), N(double(i % 5))});
    }
    w.put_xlsx(kShelfTable, shelf_table(shelves));
    w.put_xls(kTotal, precount_total(stock));
    return rows;
}

inline void stage_button4(const recheck_test::Workspace& w) {
    using namespace recheck_test;
    w.put_xls(kCountReport, count_report(report_rows(w, [](int i) {
                  return count_row(i + 1, exported_code(i), "商品名称较长的饮料" + std::to_string(i), (i % 7) - 3);
              })));
}

inline void stage_button5(const recheck_test::Workspace& w) {
    using namespace recheck_test;
    w.put_xls(kRecountReport, recount_report(report_rows(w, [](int i) {
                  return recount_row(N(i + 1), exported_code(i), "复盘商品" + std::to_string(i), (i % 5) - 2);
              })));
}

inline void stage_button6(const selfcheck_test::Workspace& w) {
    using namespace selfcheck_test;
    std::vector<Row> rows;
    std::vector<step_test::Shelf> shelves;
    for (int i = 0; i < kItems; ++i) {
        const int quantity = (i % 9) - 4 == 0 ? 1 : (i % 9) - 4;  // no row without a difference
        rows.push_back(diff(i + 1, exported_code(i), "自查商品" + std::to_string(i), N(quantity), N(1.25 * i)));
        shelves.push_back({"D0" + std::to_string(i % 4) + "货架", T(code(i))});
    }
    w.put_xls(kCurrent, difference_sheet(rows));
    w.put_shelf_table(shelf_table(shelves));
}

}  // namespace print_tables
