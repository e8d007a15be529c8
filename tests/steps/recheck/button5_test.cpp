// Button 5 from the click to the print question: the inserted columns, the lookups, the export's
// order and column A kept, the warehouse quantity written whatever its text, the preview and the
// error report.
#include <gtest/gtest.h>

#include "recheck_workspace.h"

namespace recheck_test {
namespace {

using ::testing::ElementsAre;

// Sets up the three inputs anew for each test; the answer to the print question is left to the
// test.
class Button5 : public ::testing::Test {
protected:
    void SetUp() override {
        // Column A is out of order and mixes text with numbers, so both a sort and a renumbering
        // would show. The codes cover a blank inside, an empty cell, lower case and one that is on
        // no shelf.
        w.put_xls(kRecountReport, recount_report({
                                      recount_row(T("R-1"), T("5005"), "果汁", -1),
                                      recount_row(N(7), T("1 001"), "可乐", 2),
                                      recount_row(N(3), E, "无码商品", 0),
                                      recount_row(N(9), T("abc7"), "薯片", -4),
                                      recount_row(N(1), T("9999"), "散装糖", 1),
                                  }));
        w.put_xlsx(kShelfTable, shelf_table({{"饮料", "5005"}, {"A01", "1001"}, {"a02", "ABC7"}}));
        // 5005 is in the total with an empty text, which has to be told apart from a code that is
        // not found.
        w.put_xls(kTotal, precount_total({{"5005", T("")}, {"1001", N(5)}, {"ABC7", N(4)}}));
        inputs = {w.fs().read_bytes(kRecountReport), w.fs().read_bytes(kShelfTable), w.fs().read_bytes(kTotal)};
    }
    // Names the table alone, since this button writes no code file.
    std::string question() const {
        return "message 32 [完成] 复盘差异处理完成！文件已保存至：\r\n" + kTable5 + "\r\n\r\n是否立即打印？";
    }

    Workspace w;
    std::vector<std::string> inputs;
};

TEST_F(Button5, TheExportKeepsItsOrderAndGainsFourColumns) {
    w.op().add_answer("yes");
    w.button5();
    // The preview comes before the question, whatever the answer will be.
    EXPECT_THAT(events(w.op()), ElementsAre("preview " + kTable5, question(), "message 64 [打印] 打印任务已发送！"));
    EXPECT_THAT(w.printer().printed, ElementsAre(kTable5));

    sheet::Workbook out = w.read_xls(kTable5);
    const sheet::Sheet& s = out.sheet(1);
    EXPECT_EQ(s.value(1, 1), T("星河机场店 2024-03-05 21:07 复盘后与（初盘）数量有差异-打印复查表"));
    EXPECT_THAT(column_texts(s, 1, 2, 2), ElementsAre("序号"));
    std::vector<std::string> header;
    for (int c = 1; c <= 13; ++c) header.push_back(sheet::text_of(s.value(2, c)));
    EXPECT_THAT(header, ElementsAre("序号", "货架号", "类别", "货号", "品名", "规格", "账面数量", "初盘数量", "复盘数量", "差异数量",
                                    "预盘仓库", "复盘卖场数量", "备注"));
    // The report's own values stay under 序号, R-1 included; Button 4 numbers its rows afresh
    // instead.
    EXPECT_THAT(column_texts(s, 1, 3, 7), ElementsAre("R-1", "7", "3", "9", "1"));
    // The shelf lookup ignores the blank in 1 001 and finds A01. The row without a code stays
    // empty, while the unknown 9999 gets 未找到.
    EXPECT_THAT(column_texts(s, 2, 3, 7), ElementsAre("饮料", "A01", "", "a02", "未找到"));
    EXPECT_THAT(column_texts(s, 4, 3, 7), ElementsAre("5005", "1 001", "", "abc7", "9999"));
    // Found values whatever their text (5005's is empty); the trimmed code only (1 001).
    EXPECT_EQ(s.value(3, 11), T(""));
    EXPECT_THAT(column_texts(s, 11, 3, 7), ElementsAre("", "", "", "4", ""));
    // Column texts show an empty text and an empty cell alike, so the cells are checked directly:
    // 5005 was found and its empty text written, while 1 001 was not found and its cell is
    // untouched.
    EXPECT_TRUE(s.value(4, 11).is_empty());
    // Title, header and five items make 7 rows; the 13 columns are those of the header above.
    EXPECT_EQ(s.page_setup().print_area, (sheet::CellRange{1, 1, 7, 13}));
    EXPECT_EQ(s.column_width(13), 22);
    // The difference of 5005, which is -1.
    EXPECT_EQ(s.style(3, 10).fill, (sheet::Rgb{255, 255, 0}));
    EXPECT_EQ(s.style(1, 1).top.style, sheet::LineStyle::Thin) << "the title row is bordered";

    EXPECT_FALSE(w.fs().file_exists(kCodes));
    EXPECT_EQ(w.fs().read_bytes(kRecountReport), inputs[0]);
    EXPECT_EQ(w.fs().read_bytes(kShelfTable), inputs[1]);
    EXPECT_EQ(w.fs().read_bytes(kTotal), inputs[2]);
}

TEST_F(Button5, AnsweringNoHandsTheTableOver) {
    w.op().add_answer("no");
    w.button5();
    EXPECT_THAT(events(w.op()), ElementsAre("preview " + kTable5, question(), "open " + kTable5,
                                            "message 64 [完成] 文件已打开，请手动操作。"));
}

TEST_F(Button5, RunningTwiceReplacesTheTable) {
    w.op().add_answer("no");
    w.button5();
    // A single item takes the place of five, so rows kept from the first run would show.
    w.put_xls(kRecountReport, recount_report({recount_row(N(1), T("1001"), "可乐", 2)}));
    w.op().add_answer("no");
    w.button5();
    const sheet::Workbook out = w.read_xls(kTable5);
    // Title, header and one item; the print area shrinks with them.
    EXPECT_EQ(out.sheet(1).last_row_in(1), 3);
    EXPECT_EQ(out.sheet(1).page_setup().print_area, (sheet::CellRange{1, 1, 3, 13}));
}

TEST(Button5Edges, AHeaderOnlyReportPrintsTitleAndHeader) {
    Workspace w;
    // All three inputs exist but hold no items, so this is an empty run and not a missing file.
    w.put_xls(kRecountReport, recount_report({}));
    w.put_xlsx(kShelfTable, shelf_table({}));
    w.put_xls(kTotal, precount_total({}));
    w.op().add_answer("no");
    w.button5();
    const sheet::Workbook out = w.read_xls(kTable5);
    EXPECT_EQ(out.sheet(1).last_row(), 2);
    // The area still covers the title and the header.
    EXPECT_EQ(out.sheet(1).page_setup().print_area, (sheet::CellRange{1, 1, 2, 13}));
}

TEST(Button5Edges, AMissingPrecountTotalIsReportedAndNothingIsWritten) {
    Workspace w;
    w.put_xls(kRecountReport, recount_report({recount_row(N(1), T("1001"), "可乐", 2)}));
    w.put_xlsx(kShelfTable, shelf_table({{"A01", "1001"}}));
    // The pre-count total has not been written, and no answer is queued because the run must stop
    // before the question.
    w.button5();
    const auto trace = events(w.op());
    // Exactly one event also means that no preview was shown.
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_THAT(trace[0], ::testing::StartsWith("message 16 [错误] 发生错误："));
    EXPECT_FALSE(w.fs().file_exists(kTable5));
}

TEST(Button5Edges, BeforeButtonOneOnlyTheGuardSpeaks) {
    Workspace w;
    // With an empty context the guard's message has to be the only event, although no input exists
    // either.
    w.context() = {};
    w.button5();
    EXPECT_THAT(events(w.op()), ElementsAre("message 48 [未创建文件夹] 请先点击\"生成盘点文件夹\"按钮创建文件夹！"));
}

}  // namespace
}  // namespace recheck_test
