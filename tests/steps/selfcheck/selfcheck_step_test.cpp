// Button 6 from the click to the saved self-check table and the print question: the table's rows,
// columns and formats, the answers Yes and No, an empty table, repeat runs and the failure report.
#include <gtest/gtest.h>

#include "outside/failure.h"
#include "selfcheck_workspace.h"

namespace selfcheck_test {
namespace {

using ::testing::ElementsAre;

const std::string kQuestion =
    "message 32 [完成] " + message_lines({"处理完成！", "文件已保存至：", kOutput, "", "是否立即打印？"});
const std::string kBlue = "status blue 正在处理盘点结束店铺自查...";
const std::string kGreen = "status green 盘点结束店铺自查处理完成";

// Six differences, one of which never differed (1001), a closing row and a remark column beyond I;
// last time's sheet and the shelf table hold some of the codes.
void put_store(Workspace& w) {
    Row sprite = diff(1, T("00123"), "雪碧", N(-3), N(-4.5));
    sprite[8] = T("破损");
    std::vector<Row> rows = {
        sprite,
        diff(2, T("6901234567890 "), "矿泉水", N(5), N(12.5)),
        diff(3, T("1001"), "可乐", N(0)),
        diff(4, T("2002"), "面包", N(0)),
        diff(5, T("A01-x"), "糖", T("abc")),
        diff(6, T("3003"), "牛奶", N(-10)),
    };
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].push_back(T("备注" + std::to_string(i + 1)));
    sheet::Workbook current = difference_sheet(rows);
    current.sheet(1).set_value(8, 1, T("合计"));
    current.sheet(1).set_value(8, 7, N(-8));
    w.put_xls(kCurrent, current);
    w.put_xls(kPrevious, difference_sheet({diff(1, T("2002"), "面包", N(-2)), diff(2, T("00123"), "雪碧", N(4)),
                                           diff(3, N(6901234567890), "矿泉水", N(1))}));
    w.put_shelf_table(shelf_table({{"A01货架", T("00123")}, {"A01货架/B03货架", T("6901234567890")}, {"C02货架", T("3003")}}));
}

std::vector<Value> row_values(const sheet::Sheet& s, int r, int to_col = 12) {
    std::vector<Value> v;
    for (int c = 1; c <= to_col; ++c) v.push_back(s.value(r, c));
    return v;
}

class SelfCheckTable : public ::testing::Test {
protected:
    void SetUp() override {
        put_store(w);
        w.put(kOutput, "a table of an earlier run");
        w.op().add_answer("yes");
        w.run();
        book = w.output();
    }
    Workspace w;
    sheet::Workbook book;
};

TEST_F(SelfCheckTable, AskedAndPrintedThenGreen) {
    EXPECT_THAT(events(w.op()), ElementsAre(kBlue, "other " + kOutput, kQuestion, "message 64 [打印] 打印任务已发送！", kGreen));
    EXPECT_THAT(w.printer().printed, ElementsAre(kOutput));
    EXPECT_TRUE(w.shell().started.empty());
}

TEST_F(SelfCheckTable, RowsSortedFilteredNumberedWithShelvesAndLastDifferences) {
    const sheet::Sheet& s = book.sheet(1);
    EXPECT_EQ(s.value(1, 1), T("星河机场店 2024-03-05 21:07 盘点结束店铺自查提供打印表"));
    EXPECT_THAT(row_values(s, 2, 11), ElementsAre(T("行号"), T("货架号"), T("类别名称"), T("货号"), T("品名"), T("盈亏金额(进价)"),
                                                  T("盘点数量"), T("盈亏数量"), T("上次盈亏数量"), T("复查数量"), T("店铺提供原因")));
    // Losses first, then gains, then no difference; 1001 (zero now and last time) is gone; the
    // remark column (L) stays with the sheet's rows, not with the sorted ones.
    EXPECT_THAT(row_values(s, 3), ElementsAre(N(1), T("C02货架"), T("饮料"), T("3003"), T("牛奶"), N(1.5), N(10), N(-10), N(0), E, E, T("备注1")));
    EXPECT_THAT(row_values(s, 4), ElementsAre(N(2), T("A01货架"), T("饮料"), T("00123"), T("雪碧"), N(-4.5), N(10), N(-3), N(4), E, E, T("备注2")));
    EXPECT_THAT(row_values(s, 5), ElementsAre(N(3), T("A01货架/B03货架"), T("饮料"), T("6901234567890 "), T("矿泉水"), N(12.5), N(10), N(5),
                                              N(1), E, E, T("备注3")));
    EXPECT_THAT(row_values(s, 6), ElementsAre(N(4), T("未找到"), T("饮料"), T("A01-x"), T("糖"), N(1.5), N(10), T("abc"), N(0), E, E, T("备注4")));
    EXPECT_THAT(row_values(s, 7), ElementsAre(N(5), T("未找到"), T("饮料"), T("2002"), T("面包"), N(1.5), N(10), N(0), N(-2), E, E, T("备注5")));
    EXPECT_THAT(row_values(s, 8), ElementsAre(E, E, E, E, E, E, E, E, E, E, E, T("备注6")));
    // The closing row keeps its place below the table, unnumbered and outside the print area.
    EXPECT_EQ(s.value(9, 1), T("合计"));
    EXPECT_EQ(s.value(9, 8), N(-8));
    EXPECT_EQ(s.page_setup().print_area, (sheet::CellRange{1, 1, 7, 11}));
}

TEST_F(SelfCheckTable, BandsThenYellowLossesAndTwoDecimalAmounts) {
    const sheet::Sheet& s = book.sheet(1);
    const sheet::Rgb band{173, 216, 230}, yellow{255, 255, 0};
    struct Case {
        int row, col;
        std::optional<sheet::Rgb> fill;
    };
    const Case cases[] = {
        {3, 1, band}, {3, 8, yellow}, {3, 11, band},  // odd row, a loss
        {4, 1, {}},   {4, 8, yellow},                 // even row, a loss
        {5, 8, band},                                 // a gain keeps the band
        {6, 8, {}},                                   // a text that is no number: untouched
        {7, 8, band},                                 // zero keeps the band
        {2, 1, sheet::Rgb{255, 153, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(s.style(c.row, c.col).fill, c.fill) << sheet::cell_name(c.row, c.col);
    EXPECT_EQ(s.style(4, 6).number_format, "0.00");
    EXPECT_EQ(s.value(4, 6), N(-4.5));
    EXPECT_TRUE(s.style(1, 1).font.bold);
    EXPECT_EQ(s.style(1, 1).font.size, 18);
}

TEST(SelfCheckAnswers, NoHandsTheTableOverAndStillEndsGreen) {
    Workspace w;
    put_store(w);
    w.op().add_answer("no");
    w.run();
    EXPECT_THAT(events(w.op()), ElementsAre(kBlue, "other " + kOutput, kQuestion, "other " + kOutput,
                                            "message 64 [完成] 文件已打开，请手动操作。", kGreen));
    EXPECT_TRUE(w.printer().printed.empty());
    EXPECT_TRUE(w.fs().file_exists(kOutput));
}

TEST(SelfCheckAnswers, TwoRunsGiveTheSameTable) {
    Workspace w;
    put_store(w);
    w.op().add_answer("no");
    w.op().add_answer("no");
    w.run();
    const std::string first = w.fs().read_bytes(kOutput);
    w.run();
    EXPECT_EQ(w.fs().read_bytes(kOutput), first);
}

TEST(SelfCheckAnswers, EveryRowWithoutDifferenceLeavesTitleAndHeader) {
    Workspace w;
    w.put_xls(kCurrent, difference_sheet({diff(1, T("1001"), "可乐", N(0)), diff(2, T("2002"), "面包", E)}));
    w.op().add_answer("no");
    w.run();
    EXPECT_EQ(events(w.op()).back(), kGreen);
    sheet::Workbook book = w.output();
    const sheet::Sheet& s = book.sheet(1);
    EXPECT_EQ(s.value(2, 1), T("行号"));
    EXPECT_EQ(s.last_row_in(4), 2);
    EXPECT_TRUE(s.value(3, 1).is_empty());
    EXPECT_EQ(s.page_setup().print_area, (sheet::CellRange{1, 1, 2, 11}));
    EXPECT_EQ(s.style(2, 1).fill, (sheet::Rgb{255, 153, 0}));
    EXPECT_FALSE(s.style(3, 1).fill.has_value());
}

// A printer that fails with number 0: the report adds its list of possible causes.
class FailingPrinter : public steps::RecordingPrinter {
public:
    int print(const print::Printout&) override { throw outside::Failure(0, "打印机脱机"); }
};

TEST(SelfCheckFailure, NumberZeroListsCausesAndTheSavedTableStays) {
    Workspace w;
    put_store(w);
    w.op().add_answer("yes");
    FailingPrinter printer;
    printer.on_preview = w.printer().on_preview;  // shown among the events, as the workspace's printer shows it
    steps::盘点结束店铺自查处理(steps::StepEnv{w.context(), w.op(), w.fs(), [] { return kNow; }, printer, w.shell()});
    EXPECT_THAT(events(w.op()),
                ElementsAre(kBlue, "other " + kOutput, kQuestion,
                            "message 16 [错误] " + message_lines({"发生错误：打印机脱机", "错误代码: 0", "可能的原因：", "1. 文件路径不正确",
                                                                "2. Excel对象未正确初始化", "3. 文件被其他程序占用"}),
                            "status red 处理失败"));
    EXPECT_TRUE(w.shell().started.empty());
    EXPECT_TRUE(w.fs().file_exists(kOutput));
}

}  // namespace
}  // namespace selfcheck_test
