// Button 4 from the click to the print question: the shelf numbers and warehouse quantities, the
// closing rows, the sort, the numbering, the item-code file, running twice and the error report.
#include <gtest/gtest.h>

#include "recheck_workspace.h"
#include "tests/support/small_disk.h"

namespace recheck_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Code 1001 is on two shelves, and the table must show A01, the first. The star in A*1 must be
// taken literally: as a wildcard it would match the report's AX1, which is expected as 未找到.
const std::vector<Shelf> kShelves = {
    {"A01", "1001"}, {"10货架", "2002"}, {"2货架", "3003"}, {"冷柜", "4004"},  {"饮料", "5005"}, {"A01/B02", "6006"},
    {"a02", "ABC7"}, {"B01", "8008"},    {"Z99", "1001"},   {"B02", "1234"},   {"X01", "A*1"},
};

// The pre-count total on "SHEET1" (sheet names match without regard to case), not its first sheet.
sheet::Workbook total_with_notes_first() {
    // The first sheet is a decoy: it gives 1001 a quantity of 777, so a lookup on the wrong sheet
    // shows up where 5 is expected.
    sheet::Workbook book = sheet::Workbook::with_one_sheet("说明");
    book.sheet(1).set_value(2, 2, "1001");
    book.sheet(1).set_value(2, 6, 777.0);
    // 1001 comes twice, with 5 and then 99, to show that the first row wins. 2002 is found, but
    // its quantity is an empty text.
    sheet::Workbook total = precount_total({{"1001", N(5)}, {"2002", T("")}, {"3003", T("7")}, {"1234", N(9)},
                                            {"ABC7", N(4)}, {"1001", N(99)}});
    sheet::Sheet& s = book.add_sheet("SHEET1");
    // Copies values only, and the bounds are fixed, so a longer total above needs the row bound
    // raised as well.
    for (int r = 1; r <= 7; ++r)
        for (int c = 1; c <= 6; ++c) s.set_value(r, c, total.sheet(1).value(r, c));
    return book;
}

// Each test gets a new workspace with all three inputs in place. The operator's answer is not set
// here: a test queues it before pressing the button.
class Button4 : public ::testing::Test {
protected:
    void SetUp() override {
        // The codes are the cases: row 4 has outer blanks, row 7 is in lower case, row 9 has a
        // blank inside, row 11 has none, and rows 10, 12 and 13 are on no shelf.
        w.put_xls(kCountReport, count_report({
                                    count_row(1, T("1001"), "可乐", -2),
                                    count_row(2, T("2002"), "雪碧", 1),
                                    count_row(3, T("3003"), "矿泉水", 0),
                                    count_row(4, T(" 4004 "), "冰淇淋", 3),
                                    count_row(5, T("5005"), "果汁", -1),
                                    count_row(6, T("6006"), "面包", 2),
                                    count_row(7, T("abc7"), "薯片", -4),
                                    count_row(8, T("8008"), "口香糖", 5),
                                    count_row(9, T("12 34"), "饼干", -5),
                                    count_row(10, T("9999"), "散装糖", 1),
                                    count_row(11, E, "无码商品", 2),
                                    count_row(12, T("AX1"), "牙刷", -1),
                                    count_row(13, T("散称01"), "散称苹果", 1),
                                }));
        w.put_xlsx(kShelfTable, shelf_table(kShelves));
        w.put_xls(kTotal, total_with_notes_first());
        // Read back from disk after saving, so that the later comparison is byte for byte.
        inputs = {w.fs().read_bytes(kCountReport), w.fs().read_bytes(kShelfTable), w.fs().read_bytes(kTotal)};
    }

    // The full text of the question. It names both outputs, the table first and then the code
    // file.
    std::string question() const {
        return "message 32 [完成] 处理完成！文件已保存至：\r\n" + kTable4 + "\r\n\r\n货号已导出至：\r\n" + kCodes +
               "\r\n\r\n是否立即打印？";
    }

    Workspace w;
    // Holds the count report, the shelf table and the pre-count total, in that order; the first
    // test compares them by index.
    std::vector<std::string> inputs;
};

TEST_F(Button4, TheTableIsSortedByShelfNumberAndNumbered) {
    // Has to be queued before the click, since button4 asks its question and acts on the answer
    // within the one call.
    w.op().add_answer("yes");
    w.button4();
    // A yes leads straight to printing: the table is neither previewed nor opened.
    EXPECT_THAT(events(w.op()), ElementsAre(question(), "message 64 [打印] 打印任务已发送！"));
    EXPECT_THAT(w.printer().printed, ElementsAre(kTable4));

    sheet::Workbook out = w.read_xls(kTable4);
    const sheet::Sheet& s = out.sheet(1);
    EXPECT_EQ(s.value(1, 1), T("星河机场店 2024-03-05 21:07 生成盘点表（初盘）复查表"));
    // The arguments after the sheet are the column, the first row and the last row. Row 1 is the
    // title, row 2 the header, and items start at row 3.
    EXPECT_THAT(column_texts(s, 1, 2, 2), ElementsAre("序号"));
    EXPECT_THAT(std::vector<std::string>({sheet::text_of(s.value(2, 2)), sheet::text_of(s.value(2, 4)),
                                          sheet::text_of(s.value(2, 10)), sheet::text_of(s.value(2, 11)),
                                          sheet::text_of(s.value(2, 12))}),
                ElementsAre("货架号", "货号", "预盘仓库", "复盘卖场数量", "备注"));
    EXPECT_EQ(s.last_col_in(2), 12) << "export columns D, K and L are gone";

    // Digits before letters, letters without regard to case, character by character; Chinese
    // after; "未找到" is a shelf text like any other; rows without a code last.
    EXPECT_THAT(column_texts(s, 2, 3, 15),
                ElementsAre("10货架", "2货架", "A01", "A01/B02", "a02", "B01", "B02", "冷柜", "未找到", "未找到", "未找到", "饮料", ""));
    // Whole rows move with their shelf number. The three that share 未找到 keep the report's order:
    // 9999, AX1, 散称01. Codes keep their blanks and letter case, even where the lookups ignored
    // them.
    EXPECT_THAT(column_texts(s, 4, 3, 15), ElementsAre("2002", "3003", "1001", "6006", "abc7", "8008", "12 34", " 4004 ", "9999",
                                                       "AX1", "散称01", "5005", ""));
    EXPECT_THAT(column_texts(s, 1, 3, 15), ElementsAre("1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"));
    // Warehouse quantities: the trimmed code only, without regard to case, first row wins, an
    // empty text is not written; "SHEET1" although it is the second sheet.
    EXPECT_THAT(column_texts(s, 10, 3, 15), ElementsAre("", "7", "5", "", "4", "", "", "", "", "", "", "", ""));
    // The report's other columns travel with their row.
    EXPECT_THAT(column_texts(s, 5, 3, 5), ElementsAre("雪碧", "矿泉水", "可乐"));
    // The differences of 2002, 3003 and 1001, in their new order.
    EXPECT_THAT(column_texts(s, 9, 3, 5), ElementsAre("1", "0", "-2"));
    // The closing rows are gone.
    EXPECT_EQ(s.last_row(), 15);
    // Row 5 is item 1001, and column 9 holds its difference of -2.
    EXPECT_EQ(s.style(5, 9).fill, (sheet::Rgb{255, 255, 0}));
    // Unlike Button 5's table, this one is saved without a print area.
    EXPECT_FALSE(s.page_setup().print_area.has_value());

    // The item-code file: GBK, the table's order, untrimmed, CR LF after each.
    EXPECT_EQ(w.fs().read_bytes(kCodes),
              "2002\r\n3003\r\n1001\r\n6006\r\nabc7\r\n8008\r\n12 34\r\n 4004 \r\n9999\r\nAX1\r\n\xC9\xA2\xB3\xC6"
              "01\r\n5005\r\n");

    // Inputs are never written.
    EXPECT_EQ(w.fs().read_bytes(kCountReport), inputs[0]);
    EXPECT_EQ(w.fs().read_bytes(kShelfTable), inputs[1]);
    EXPECT_EQ(w.fs().read_bytes(kTotal), inputs[2]);
}

TEST_F(Button4, AnsweringNoHandsTheTableOverWithoutAPreview) {
    w.op().add_answer("no");
    w.button4();
    // The whole sequence is compared, so a preview before the question would fail the test. The
    // file is opened before the closing message says so.
    EXPECT_THAT(events(w.op()), ElementsAre(question(), "open " + kTable4, "message 64 [完成] 文件已打开，请手动操作。"));
    EXPECT_TRUE(w.printer().printed.empty());
}

TEST_F(Button4, RunningTwiceReplacesBothOutputs) {
    w.op().add_answer("no");
    w.button4();
    // One item replaces thirteen, so a row or code left over from the first run would show.
    w.put_xls(kCountReport, count_report({count_row(1, T("8008"), "口香糖", 5)}));
    w.op().add_answer("no");
    w.button4();
    sheet::Workbook out = w.read_xls(kTable4);
    // Reads one row past the single item to show that nothing follows it.
    EXPECT_THAT(column_texts(out.sheet(1), 2, 3, 4), ElementsAre("B01", ""));
    EXPECT_EQ(w.fs().read_bytes(kCodes), "8008\r\n");
}

TEST_F(Button4, NoPrinterIsReportedAfterTheSaveAndNothingSaysSuccess) {
    w.printer().available = false;
    w.op().add_answer("yes");
    w.button4();
    // The question comes first because both files are saved before printing is tried. The error
    // then takes the place of the message that the job was sent.
    EXPECT_THAT(events(w.op()), ElementsAre(question(), error_message("没有可用的打印机", print::kNoPrinter)));
    // A failed print does not undo the save.
    EXPECT_TRUE(w.fs().file_exists(kTable4));
    EXPECT_TRUE(w.fs().file_exists(kCodes));
}

TEST(Button4Edges, AReportOfHeaderAndClosingRowsGivesTitleAndHeaderAndNoCodeFile) {
    Workspace w;
    // Without a second argument count_report adds the closing rows, so they are all that stands
    // below the header here.
    w.put_xls(kCountReport, count_report({}));
    w.put_xlsx(kShelfTable, shelf_table(kShelves));
    w.put_xls(kTotal, precount_total({{"1001", N(5)}}));
    // An older file is put in place so that its absence afterwards proves it was deleted, not just
    // that none was written.
    w.put(kCodes, "older codes\r\n");
    w.op().add_answer("no");
    w.button4();
    sheet::Workbook out = w.read_xls(kTable4);
    const sheet::Sheet& s = out.sheet(1);
    // Only the title and the header are left once the closing rows have gone.
    EXPECT_EQ(s.last_row(), 2);
    EXPECT_EQ(s.value(2, 2), T("货架号"));
    EXPECT_EQ(s.value(2, 12), T("备注"));
    EXPECT_FALSE(w.fs().file_exists(kCodes)) << "the older file goes although none is written";
    EXPECT_NE(events(w.op()).front().find(kCodes), std::string::npos) << "the question still names it";
}

TEST(Button4Edges, AReportWithoutClosingRowsKeepsAllItsItems) {
    Workspace w;
    // The false leaves out the closing rows. Cutting a fixed number of rows from the end would
    // lose real items here, so the step must first see whether closing rows are there.
    w.put_xls(kCountReport, count_report({count_row(1, T("1001"), "可乐", -2), count_row(2, T("2002"), "雪碧", 1),
                                          count_row(3, T("3003"), "矿泉水", 0)},
                                         false));
    w.put_xlsx(kShelfTable, shelf_table(kShelves));
    w.put_xls(kTotal, precount_total({{"1001", N(5)}}));
    w.op().add_answer("no");
    w.button4();
    // Row 6 is one past the three items and has to be empty.
    EXPECT_THAT(column_texts(w.read_xls(kTable4).sheet(1), 4, 3, 6), ElementsAre("2002", "3003", "1001", ""));
    EXPECT_EQ(w.fs().read_bytes(kCodes), "2002\r\n3003\r\n1001\r\n");
}

TEST(Button4Edges, RowsWithoutCodesWriteNoCodeFile) {
    Workspace w;
    // The first code cell is empty and the second holds three blanks. Only the second gives a line
    // in the code file, with its blanks unchanged.
    w.put_xls(kCountReport, count_report({count_row(1, E, "无码", 1), count_row(2, T("   "), "空白码", 2)}));
    w.put_xlsx(kShelfTable, shelf_table(kShelves));
    w.put_xls(kTotal, precount_total({{"1001", N(5)}}));
    w.op().add_answer("no");
    w.button4();
    // A code of blanks is no code for the lookups, but its text is not empty.
    EXPECT_EQ(w.fs().read_bytes(kCodes), "   \r\n");
    // Neither row gets a shelf number, nor 未找到, which is kept for codes that were looked up
    // without success.
    EXPECT_THAT(column_texts(w.read_xls(kTable4).sheet(1), 2, 3, 4), ElementsAre("", ""));
}

// Whatever ends a run, the staff find the table and its import file of one run: both new, or both
// as the earlier run left them, and nothing of ours beside them.
class Button4Outputs : public ::testing::Test {
protected:
    // Runs the step once, so that each test starts with a finished table and code file that a
    // failing second run could damage.
    void SetUp() override {
        w.put_xls(kCountReport, count_report({count_row(1, T("1001"), "可乐", -2)}));
        w.put_xlsx(kShelfTable, shelf_table(kShelves));
        w.put_xls(kTotal, precount_total({{"1001", N(5)}}));
        w.op().add_answer("no");
        w.button4();
        // The table first, then the codes; expect_earlier_outputs uses these indexes.
        earlier = {w.fs().read_bytes(kTable4), w.fs().read_bytes(kCodes)};
        // Drops the first run's events, so that a test sees only those of its own run.
        w.op().clear();
    }
    // Meant to be called after a run that failed. It compares both outputs byte for byte and then
    // lists the folder, so a leftover temporary file is noticed too.
    void expect_earlier_outputs() const {
        // Compared inside EXPECT_TRUE so that a mismatch does not print two whole binary
        // workbooks.
        EXPECT_TRUE(w.fs().read_bytes(kTable4) == earlier[0]) << "a new table";
        EXPECT_EQ(w.fs().read_bytes(kCodes), earlier[1]);
        std::vector<std::string> names;
        for (const auto& f : w.fs().list_files(kResults)) names.push_back(f.name);
        // The shelf table is an input, but it lies in the same folder and so belongs in the
        // listing.
        EXPECT_THAT(names, ElementsAre("1、店铺初盘-复查打印表.xls", "2、复盘单导入做单货号.txt", "电子货架表.xlsx"));
    }
    Workspace w;
    std::vector<std::string> earlier;
};

TEST_F(Button4Outputs, ACodeThatCannotBeImportedEndsTheStepNamingItAndItsRow) {
    // Both reports say row 3: the bad code is the second item, below the header in row 1 and a
    // good item in row 2. The row is counted in the report, not in the sorted table.
    const struct {
        const char* name;
        Value code;
        std::string report;
    } cases[] = {
        {"not in the ANSI code page", T("A😀1"),
         error_message("盘点报表-盘点差异.xls 第 3 行：货号“A😀1”含有导入文件无法保存的字符", 5)},
        {"an error value", Value(sheet::ErrorCode::Div0),
         error_message("盘点报表-盘点差异.xls 第 3 行：货号是错误值 #DIV/0!，不是货号", 13)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is shared by both cases, so the first case's report must go before the
        // second runs.
        w.op().clear();
        // The good item is 2002, where the earlier run had 1001, so an output written by this run
        // could not pass for the earlier one.
        w.put_xls(kCountReport, count_report({count_row(1, T("2002"), "雪碧", 1), count_row(2, c.code, "坏码", 3)}));
        // No answer is queued, because the run has to end before the question.
        w.button4();
        EXPECT_THAT(events(w.op()), ElementsAre(c.report));
        expect_earlier_outputs();
    }
}

TEST_F(Button4Outputs, ADiskThatRunsFullOnTheImportFileLeavesBothEarlierOutputs) {
    const std::vector<Row> rows = {count_row(1, T("2002"), "雪碧", 1), count_row(2, T("3003"), "矿泉水", 4)};
    // The new table's length, from the same run in a workspace of its own.
    std::uint64_t table_length = 0;
    {
        // Its inputs must match those in w, or the length measured here would not be that of the
        // table the limited run writes.
        Workspace alone;
        alone.put_xls(kCountReport, count_report(rows));
        alone.put_xlsx(kShelfTable, shelf_table(kShelves));
        alone.put_xls(kTotal, precount_total({{"1001", N(5)}}));
        alone.op().add_answer("no");
        alone.button4();
        table_length = alone.fs().file_length(kTable4);
    }
    w.put_xls(kCountReport, count_report(rows));
    // The codes come to 12 bytes, two lines of four digits with CR LF, so the 3 bytes left after
    // the table cannot hold them.
    const test_support::SmallDisk disk(w.fs().drives(), table_length + 3);  // the table fits, its codes do not
    const steps::StepEnv env = w.env_at(kNow);
    // Takes everything from the usual environment except the files, which go through the limited
    // disk.
    steps::盘点报表盘点差异处理(steps::StepEnv{env.context, env.op, disk, env.clock, env.printer, env.shell});
    const std::vector<std::string> seen = events(w.op());
    // An ASSERT, because seen[0] below must not be read when there are no events.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_THAT(seen[0], ::testing::StartsWith("message 16 [错误] 发生错误：磁盘已满"));
    EXPECT_THAT(seen[0], ::testing::EndsWith("错误代码: 61"));
    expect_earlier_outputs();
}

// What the error report says when an input is missing; no output is written.
struct MissingInput {
    // Becomes the end of the test's name through the lambda below. GoogleTest accepts only
    // letters, digits and underscores there, and each name must be unique.
    const char* name;
    // The input to delete before the run.
    std::string path;
};

class Button4MissingInput : public ::testing::TestWithParam<MissingInput> {};

TEST_P(Button4MissingInput, IsReportedAndNothingIsWritten) {
    Workspace w;
    w.put_xls(kCountReport, count_report({count_row(1, T("1001"), "可乐", -2)}));
    w.put_xlsx(kShelfTable, shelf_table(kShelves));
    w.put_xls(kTotal, precount_total({{"1001", N(5)}}));
    // All three inputs were written first, so each case lacks exactly one.
    w.fs().delete_file(GetParam().path);
    w.button4();
    const auto trace = events(w.op());
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_THAT(trace[0], ::testing::StartsWith("message 16 [错误] 发生错误："));
    // Only the shape of the report is checked; the reason and the number are left open for all
    // three inputs.
    EXPECT_THAT(trace[0], ::testing::HasSubstr("\r\n错误代码: "));
    EXPECT_FALSE(w.fs().file_exists(kTable4));
    EXPECT_FALSE(w.fs().file_exists(kCodes));
}

// Each entry runs as a test of its own, so a failure names the input that was missing.
INSTANTIATE_TEST_SUITE_P(Inputs, Button4MissingInput,
                         ::testing::Values(MissingInput{"report", kCountReport}, MissingInput{"shelf_table", kShelfTable},
                                           MissingInput{"precount_total", kTotal}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Button4Edges, BeforeButtonOneOnlyTheGuardSpeaks) {
    Workspace w;
    // An empty context stands for the state before the folder was created. No inputs are written
    // either, as the guard has to answer before they are needed.
    w.context() = {};
    w.button4();
    EXPECT_THAT(events(w.op()), ElementsAre("message 48 [未创建文件夹] 请先点击\"生成盘点文件夹\"按钮创建文件夹！"));
}

}  // namespace
}  // namespace recheck_test
