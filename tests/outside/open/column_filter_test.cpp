// Reading only some columns: the asked columns come out as a whole read gives them, value and
// style, whichever way the file is read (BIFF, .xlsx by the scanner or by the DOM, its large sheet
// inflated ahead or in turn); the other columns hold nothing.
#include <gtest/gtest.h>

#include "outside/open/open.h"
#include "outside/xlsx/xml_scan.h"
#include "outside/zip/read_ahead.h"

namespace {

using sheet::Value;

// Six columns of every kind of cell, enough rows for a sheet part of several hundred kilobytes.
sheet::Workbook shelf_like_table() {
    sheet::Workbook wb = sheet::Workbook::with_one_sheet("电子货架表");
    sheet::Sheet& s = wb.sheet(1);
    sheet::Style bold;
    bold.font.bold = true;
    for (int r = 1; r <= 6000; ++r) {
        s.set_value(r, 1, double(r));
        s.set_value(r, 2, "A" + std::to_string(r % 40) + "货架" + (r % 3 ? "" : "/B" + std::to_string(r % 7) + "货架"));
        s.set_value(r, 3, r % 50 == 0 ? Value() : Value(std::to_string(6900000000000L + r)));
        s.set_value(r, 4, "商品" + std::to_string(r) + " 冰红茶");
        if (r % 5 == 0) s.set_value(r, 5, r % 10 == 0);
        if (r % 7 == 0) s.set_value(r, 6, sheet::ErrorCode::NA);
        if (r % 11 == 0) s.set_style(r, 2, bold);  // a styled cell, sometimes without a value
        if (r % 13 == 0) s.set_style(r, 4, bold);
    }
    s.merge({1, 1, 1, 6});
    return wb;
}

struct Way {
    const char* name;
    sheet::FileFormat format;
    bool scanning, ahead;
};

class ColumnFilterRead : public testing::TestWithParam<Way> {
protected:
    void TearDown() override {
        xlsx::set_scanning(true);
        zip::ReadAhead::set_enabled(true);
    }
};

TEST_P(ColumnFilterRead, KeepsTheAskedColumnsAsAWholeReadDoes) {
    const Way way = GetParam();
    xlsx::set_scanning(way.scanning);
    zip::ReadAhead::set_enabled(way.ahead);
    const std::string bytes = workbook_io::write(shelf_like_table(), way.format);
    const sheet::Workbook whole = workbook_io::read(bytes);
    const sheet::Workbook some = workbook_io::read(bytes, {3, 2});
    const sheet::Sheet &all = whole.sheet(1), &kept = some.sheet(1);
    EXPECT_EQ(kept.name(), "电子货架表");
    EXPECT_EQ(kept.last_row_in(3), all.last_row_in(3));
    for (int r = 1; r <= 6001; ++r) {
        for (int c = 1; c <= 6; ++c) {
            if (c == 2 || c == 3) {
                ASSERT_TRUE(kept.value(r, c) == all.value(r, c)) << r << "," << c;
                ASSERT_TRUE(kept.style(r, c) == all.style(r, c)) << r << "," << c;
            } else {
                ASSERT_TRUE(kept.value(r, c) == Value()) << r << "," << c;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, ColumnFilterRead,
                         testing::Values(Way{"xls", sheet::FileFormat::Xls, true, true},
                                         Way{"xlsx_scanned_ahead", sheet::FileFormat::Xlsx, true, true},
                                         Way{"xlsx_scanned_in_turn", sheet::FileFormat::Xlsx, true, false},
                                         Way{"xlsx_by_dom", sheet::FileFormat::Xlsx, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
