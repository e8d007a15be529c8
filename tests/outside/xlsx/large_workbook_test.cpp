// A workbook over 7 MB, written and read back whole.
#include <gtest/gtest.h>

#include "outside/xlsx/xlsx.h"
#include "bench/xlsx/stock_list.h"
#include "tests/outside/sheet/sample_workbooks.h"

namespace {

// Two checks share the work: difference names the first cell that changed.
TEST(LargeWorkbook, HundredThousandRowsBothWays) {
    sheet::Workbook wb = xlsx_bench::stock_list(100000);
    std::string bytes = xlsx::write_workbook(wb);
    EXPECT_GT(bytes.size(), std::size_t(7) << 20);
    sheet::Workbook back = xlsx::read_workbook(bytes);
    EXPECT_EQ(sheet_test::difference(wb, back), "");
    // The list is built for 100000 and must end one row lower, at 100001, so a lost last row shows
    // here by number.
    EXPECT_EQ(back.sheet(1).last_row(), 100001);
}

}  // namespace
