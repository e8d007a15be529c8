// Button 6 up to its finishing: the checks and their messages, the prepared columns, the previous
// differences, the order and the zero rows and the shelf numbers.
#include <gtest/gtest.h>

#include "selfcheck_workspace.h"
#include "steps/common/workbook_file.h"
#include "steps/selfcheck/self_check_sheet.h"

namespace selfcheck_test {
namespace {

using ::testing::ElementsAre;

TEST(SelfCheckChecks, BeforeButtonOneOnlyTheGuardSpeaks) {
    Workspace w;
    w.put_xls(kCurrent, difference_sheet({diff(1, T("1001"), "可乐", N(-1))}));
    w.context() = {};
    w.run();
    EXPECT_THAT(events(w.op()), ElementsAre("message 48 [未创建文件夹] 请先点击\"生成盘点文件夹\"按钮创建文件夹！"));
}

TEST(SelfCheckChecks, MissingSheetOrNoDataWarnAndEndGreenWithoutATable) {
    struct Case {
        const char* name;
        bool put;
        std::string warning;
    };
    const Case cases[] = {
        {"missing", false, "message 48 [文件不存在] 差异处理单.xls文件不存在！请检查路径：" + kCurrent},
        {"header only", true, "message 48 [数据为空] 差异处理单中没有数据！"},
    };
    for (const auto& c : cases) {
        Workspace w;
        if (c.put) {
            // Column A decides: codes below the header without row numbers are no data.
            sheet::Workbook book = difference_sheet({});
            book.sheet(1).set_value(2, 3, T("1001"));
            w.put_xls(kCurrent, book);
        }
        w.run();
        EXPECT_THAT(events(w.op()), ElementsAre("status blue 正在处理盘点结束店铺自查...", c.warning,
                                                "status green 盘点结束店铺自查处理完成"))
            << c.name;
        EXPECT_FALSE(w.fs().file_exists(kOutput)) << c.name;
    }
}

TEST(SelfCheckFailure, ReportsInRedStartsNoCommandAndNeverEndsGreen) {
    Workspace w;
    w.put(kCurrent, std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(100, '\x01'));  // a cut-off compound file
    w.run();
    auto said = events(w.op());
    ASSERT_EQ(said.size(), 3u) << ::testing::PrintToString(said);
    EXPECT_EQ(said[0], "status blue 正在处理盘点结束店铺自查...");
    EXPECT_THAT(said[1], ::testing::StartsWith("message 16 [错误] 发生错误："));
    EXPECT_THAT(said[1], ::testing::HasSubstr("\r\n错误代码: "));
    EXPECT_THAT(said[1], ::testing::Not(::testing::HasSubstr("可能的原因")));  // only for number 0
    EXPECT_EQ(said[2], "status red 处理失败");
    EXPECT_TRUE(w.shell().started.empty());  // nothing is ended by name
    EXPECT_FALSE(w.fs().file_exists(kOutput));
}

// The sheet of the workspace's current export, prepared and filled as the step does before its
// finishing.
class Filled : public ::testing::Test {
protected:
    sheet::Workbook run_sub_steps() {
        sheet::Workbook book = steps::open_workbook(w.fs(), kCurrent);
        steps::selfcheck::prepare_columns(book.sheet(1));
        steps::selfcheck::fill_and_order(w.env([] { return kNow; }), book.sheet(1), kPrevious, kShelfTable);
        return book;
    }
    static std::vector<Value> column(const sheet::Sheet& s, int c, int from, int to) {
        std::vector<Value> values;
        for (int r = from; r <= to; ++r) values.push_back(s.value(r, c));
        return values;
    }
    Workspace w;
};

TEST_F(Filled, PreparedColumnsCarryTheExportAndItsExtraColumns) {
    Row first = diff(1, T("00123"), "雪碧", N(-2), N(-7));
    first[8] = T("破损");
    first.push_back(T("备注一"));  // J: beyond the export's nine columns
    first.push_back(N(42));        // K
    w.put_xls(kCurrent, difference_sheet({first}));
    sheet::Workbook book = run_sub_steps();
    const sheet::Sheet& s = book.sheet(1);
    std::vector<Value> header;
    for (int c = 1; c <= 15; ++c) header.push_back(s.value(1, c));
    EXPECT_THAT(header, ElementsAre(T("行号"), T("货架号"), T("类别名称"), T("货号"), T("品名"), T("系统库存"), T("盘点数量"),
                                    T("盈亏数量"), T("盈亏金额(进价)"), T("差异原因"), T("上次盈亏数量"), T("复查数量"),
                                    T("店铺提供原因"), E, E));
    std::vector<Value> row;
    for (int c = 1; c <= 15; ++c) row.push_back(s.value(2, c));
    // No previous sheet and no shelf table: K and B stay empty.
    EXPECT_THAT(row, ElementsAre(N(1), E, T("饮料"), T("00123"), T("雪碧"), N(10), N(10), N(-2), N(-7), T("破损"), E, E, E,
                                 T("备注一"), N(42)));
}

TEST_F(Filled, PreviousDifferencesByItemCode) {
    w.put_xls(kCurrent, difference_sheet({
                            diff(1, T("6901234567890 "), "矿泉水", N(-1)),  // a number in the previous sheet
                            diff(2, T("A1"), "口香糖", N(2)),
                            diff(3, T("a1"), "口香糖小", N(3)),             // letter case counts: not in the map
                            diff(4, E, "无码商品", N(4)),
                            diff(5, T("2002"), "面包", N(5)),               // previous G empty
                            diff(6, T("3003"), "牛奶", N(6)),
                        }));
    sheet::Workbook previous = difference_sheet({
        diff(1, N(6901234567890), "矿泉水", N(-8)),
        diff(2, T("A1"), "口香糖", N(1)),
        diff(3, T(" "), "空码", N(77)),
        diff(4, T("2002"), "面包", E),
        diff(5, T("A1"), "口香糖", T("9")),  // lower of two rows of one code: wins, kept as text
    });
    w.put_xls(kPrevious, previous);
    sheet::Workbook book = run_sub_steps();
    const sheet::Sheet& s = book.sheet(1);
    // Sorted by H: −1, then 2..6; no row is zero in both H and K.
    EXPECT_THAT(column(s, 8, 2, 7), ElementsAre(N(-1), N(2), N(3), N(4), N(5), N(6)));
    EXPECT_THAT(column(s, 11, 2, 7), ElementsAre(N(-8), T("9"), N(0), N(0), E, N(0)));
    EXPECT_EQ(s.value(2, 4), T("6901234567890 "));  // the code itself is left as exported
}

TEST_F(Filled, ZeroRowsDropAfterTheSortAndAClosingRowStaysBelow) {
    sheet::Workbook current = difference_sheet({
        diff(1, T("1001"), "可乐", N(0)),
        diff(2, T("2002"), "面包", N(0)),  // last time −3: kept
        diff(3, T("3003"), "牛奶", N(5)),
        diff(4, T("4004"), "糖", N(-4)),
    });
    current.sheet(1).set_value(6, 1, T("合计"));  // a closing row without an item code
    current.sheet(1).set_value(6, 7, N(1));
    w.put_xls(kCurrent, current);
    w.put_xls(kPrevious, difference_sheet({diff(1, T("2002"), "面包", N(-3))}));
    sheet::Workbook book = run_sub_steps();
    const sheet::Sheet& s = book.sheet(1);
    EXPECT_THAT(column(s, 4, 2, 5), ElementsAre(T("4004"), T("3003"), T("2002"), E));
    EXPECT_THAT(column(s, 11, 2, 4), ElementsAre(N(0), N(0), N(-3)));
    EXPECT_EQ(s.value(6, 1), T("合计"));
    EXPECT_EQ(s.value(6, 8), N(1));
    EXPECT_EQ(s.last_row_in(4), 4);
}

TEST_F(Filled, ShelfNumbersFromTheElectronicShelfTable) {
    w.put_xls(kCurrent, difference_sheet({
                            diff(1, E, "无码商品", N(-4)),  // not the last row: the last code bounds the block
                            diff(2, N(6901234567890), "矿泉水", N(-1)),
                            diff(3, T("00123"), "雪碧", N(-2)),
                            diff(4, T("9999"), "新品", N(-3)),
                        }));
    w.put_shelf_table(shelf_table({{"A01货架/B03货架", T("6901234567890")}, {"A01货架", T("00123")}, {"C02货架", T("00123 ")}}));
    sheet::Workbook book = run_sub_steps();
    EXPECT_THAT(column(book.sheet(1), 2, 2, 5), ElementsAre(T("货号为空"), T("未找到"), T("C02货架"), T("A01货架/B03货架")));
}

}  // namespace
}  // namespace selfcheck_test
