// Buttons 1 and 6 through stocktake-cli on a small store whose exports xlwt and openpyxl wrote, the
// print question answered both ways, and the saved table read back by xlrd with its formats and
// its page-setup records.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/steps/common/stocktake_cli.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

const fs::path kHere = fs::path(STOCKTAKE_SOURCE_DIR) / "tests/steps/selfcheck";
const std::string kWorkspace = "星河机场店 2024-03-05 盘点";
// The path as the program prints it in its events. On disk the same file lies under the temporary
// folder that stands for drive D:, so events are compared with this string while the table itself
// is opened through root.
const std::string kOutput = "D:\\" + kWorkspace + "\\处理结果\\4、盘点结束店铺自查提供打印表.xls";

using test_support::kPython;
using test_support::quoted;

// Runs the Python script in the given mode on one file and returns the lines it prints, so the
// saved table is judged by xlrd and not by the project's own codec.
std::vector<std::string> inspect(const char* what, const fs::path& file) {
    return test_support::script_lines(kHere / "inspect_self_check.py", what, file);
}

// The parameter is the answer to the print question; it goes into the command line and also
// selects the expected closing events.
class SelfCheckCli : public ::testing::TestWithParam<const char*> {};

TEST_P(SelfCheckCli, ButtonSixOnASmallStore) {
    const std::string answer = GetParam();
    if (step_test::stocktake_cli_missing()) GTEST_SKIP() << "stocktake-cli is not built";
    if (test_support::python_missing("xlrd, xlwt, openpyxl"))
        GTEST_SKIP() << "needs /usr/bin/python3 with python3-xlrd, python3-xlwt and python3-openpyxl";

    test_support::TempFolder tmp("stocktake-selfcheck-cli");
    const fs::path drive = tmp.path() / "D", staged = tmp.path() / "staged", out = tmp.path() / "events.jsonl";
    fs::create_directories(drive);
    fs::create_directories(tmp.path() / "desktop");
    fs::create_directories(staged);
    // The exports are made before the command starts, so a failing script ends the test while
    // there is no thread to join yet.
    ASSERT_TRUE(test_support::output_of(kPython + " " + quoted(kHere / "inspect_self_check.py") + " store " + quoted(staged)));

    // The operator puts the exports into the new workspace between button 1 and button 6.
    const fs::path root = drive / kWorkspace;
    const fs::path current = root / "系统导出" / "差异处理单.xls";
    // The first answer is used up by button 1, the second reaches the print question of button 6.
    // The clock is fixed at 21:07:45, which gives the date in the workspace name and the 21:07 in
    // the title.
    const std::string command =
        step_test::cli_command(drive, tmp.path() / "desktop", "2024-03-05 21:07:45", {"no", answer},
                               "select 0 click 1 wait " + quoted(current) + " click 6 > " + quoted(out));
    // The command blocks in its wait until the current export exists, so it runs on its own thread
    // while this one plays the operator.
    std::thread cli([&] { test_support::run_command(command); });
    // The result folder shows that button 1 has created the workspace; copying earlier would find
    // no target folders.
    if (test_support::wait_for(root / "处理结果")) {
        fs::copy_file(staged / "上次差异处理单.xls", root / "系统导出" / "上次差异处理单.xls");
        fs::copy_file(staged / "电子货架表.xlsx", root / "处理结果" / "电子货架表.xlsx");
        // The awaited file comes last, because its appearance releases click 6, which needs the
        // two other files in place.
        fs::copy_file(staged / "差异处理单.xls", root / "系统导出" / "part");
        fs::rename(root / "系统导出" / "part", current);  // whole, when the wait sees it
    }
    // Joined before the first ASSERT below, since an ASSERT returns from the test and destroying a
    // joinable thread ends the process.
    cli.join();

    auto said = inspect("events", out);
    std::vector<std::string> expected = {
        "status blue 正在处理盘点结束店铺自查...",
        "preview " + kOutput,
        "message 32 [完成] yesno 处理完成！\\r\\n文件已保存至：\\r\\n" + kOutput + "\\r\\n\\r\\n是否立即打印？ -> " + answer,
    };
    if (answer == "yes") {
        expected.push_back("print " + kOutput + " pages 1");
        expected.push_back("message 64 [打印] ok 打印任务已发送！ -> ok");
    } else {
        expected.push_back("open " + kOutput);
        expected.push_back("message 64 [完成] ok 文件已打开，请手动操作。 -> ok");
    }
    expected.push_back("status green 盘点结束店铺自查处理完成");
    // Guards the iterator arithmetic below: with fewer events, said.end() minus the expected count
    // would point before the beginning. Just the tail is compared, as button 1 reports its own
    // events first.
    ASSERT_GE(said.size(), expected.size()) << ::testing::PrintToString(said);
    EXPECT_EQ(std::vector<std::string>(said.end() - long(expected.size()), said.end()), expected) << ::testing::PrintToString(said);

    const std::string band = "ADD8E6", yellow = "FFFF00", none = "-";
    // The merge and the names are zero-based with an exclusive end: 0:1:0:11 is A1:K1, and the
    // print area (0, 4, 0, 11) is rows 1 to 4, so the closing row 7 is not printed. In row 3 the
    // quantity -3 turns its cell yellow over the band; row 4 holds a gain of 5 on an even row and
    // stays unfilled.
    EXPECT_THAT(inspect("table", root / "处理结果" / "4、盘点结束店铺自查提供打印表.xls"),
                ElementsAre("title 星河机场店 2024-03-05 21:07 盘点结束店铺自查提供打印表", "merges 0:1:0:11",
                            "title font Arial 18 bold 1",  // the export's own font: only size and weight are set
                            "row 2 s:行号|s:货架号|s:类别名称|s:货号|s:品名|s:盈亏金额(进价)|s:盘点数量|s:盈亏数量|s:上次盈亏数量|s:复查数量|s:店铺提供原因",
                            "row 3 n:1|s:A01货架/B03货架|s:饮料|s:00123|s:雪碧|n:-4.5|n:7|n:-3|n:2||",
                            "row 4 n:2|s:A01货架|s:饮料|s:6901234567890 |s:矿泉水|n:12.5|n:10|n:5|n:-1||",
                            "row 5 ||||||||||", "row 6 ||||||||||", "row 7 s:合计|||||||n:2|||",
                            "fill 2 FF9900 FF9900 FF9900 FF9900 FF9900 FF9900 FF9900 FF9900 FF9900 FF9900 FF9900",
                            "fill 3 " + band + " " + band + " " + band + " " + band + " " + band + " " + band + " " + band + " " +
                                yellow + " " + band + " " + band + " " + band,
                            "fill 4 - - - - - - - - - - -", "fill 5 - - - - - - - - - - -", "fill 6 - - - - - - - - - - -",
                            "fill 7 - - - - - - - - - - -", "F formats 0.00 0.00 General General General",
                            "body font 宋体 12", "widths 5.0 10.0 12.3 14.5 20.0 11.0 7.0 7.0 7.0 10.0 20.0",
                            "name Print_Area (0, 4, 0, 11)", "name Print_Titles (0, 2)", "wsbool fit to page 1",
                            "header &C&P",  // xlwt's own header of the export, kept
                            "footer &L&\"宋体,常规\"复查人:&C&\"宋体,常规\"第&\"Arial,常规\" &P &\"宋体,常规\"页共&\"Arial,常规\"&N&\"宋体,常规\"页"
                            "&R&\"宋体,常规\"日期:2024-03-05",
                            "hcenter 1", "margin left 0.20", "margin right 0.20", "margin top 0.20", "margin bottom 0.59",
                            "setup paper 9 fit 1x0 portrait 1 no-pls 0 footer margin 0.40"));
}

INSTANTIATE_TEST_SUITE_P(Answers, SelfCheckCli, ::testing::Values("yes", "no"));

}  // namespace
