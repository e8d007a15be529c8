// Files that other programs write (tools/make_fixtures.py): xlwt, LibreOffice and Gnumeric.
// We read each as xlrd reads it (its dump is committed beside the file), formats included.
#include <gtest/gtest.h>

#include "xlrd_oracle.h"
#include "xls_test_support.h"

namespace {

using namespace xls_test;

const std::filesystem::path kFixtures = "tests/outside/xls/fixtures";

class OtherWriters : public testing::TestWithParam<std::string> {};

TEST_P(OtherWriters, ReadAsXlrdReadsThem) {
    auto file = kFixtures / (GetParam() + ".xls");
    sheet::Workbook wb = read_xls(read_file(file));
    expect_matches_xlrd(wb, parse_xlrd_dump(read_file(kFixtures / (GetParam() + ".xlrd.tsv"))), true);
}

INSTANTIATE_TEST_SUITE_P(Xls, OtherWriters,
                         testing::Values("xlwt_export", "libreoffice_biff8", "libreoffice_tiny", "gnumeric_biff8"));

// The same export as BIFF7 by Gnumeric, whose strings xlrd cannot decode: checked by hand.
TEST(OtherWriters, GnumericBiff7) {
    sheet::Workbook wb = read_xls(read_file(kFixtures / "gnumeric_biff7.xls"));
    ASSERT_EQ(wb.sheet_count(), 2);
    const auto& s = wb.sheet(1);
    EXPECT_EQ(s.name(), "预盘单");
    EXPECT_EQ(s.value(1, 1), sheet::Value(std::string("星河机场店 盘点表")));
    EXPECT_EQ(s.value(3, 2), sheet::Value(std::string("6901234567890")));
    EXPECT_EQ(s.value(4, 3), sheet::Value(std::string("方便面（红烧牛肉）")));
    EXPECT_EQ(s.value(4, 5), sheet::Value(-10.5));
    EXPECT_EQ(s.value(5, 5), sheet::Value(1234567.891));
    std::string long_cjk;
    for (int i = 0; i < 5000; ++i) long_cjk += "长";
    EXPECT_EQ(s.value(8, 3), sheet::Value(long_cjk));
    EXPECT_EQ(s.value(7, 3).text(), std::string(9000, 'x'));
    EXPECT_TRUE(s.style(1, 1).font.bold);
    EXPECT_EQ(s.merges(), (std::vector<sheet::CellRange>{{1, 1, 1, 5}}));
    EXPECT_EQ(wb.sheet(2).value(300, 2), sheet::Value(std::string("第299行")));
}

}  // namespace
