// Buttons 1 and 2 through stocktake-cli, on exports written by xlwt and by LibreOffice, with the
// pre-count total read back by xlrd.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/steps/common/stocktake_cli.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using test_support::Outcome;
using test_support::run_command;
using test_support::kPython;
using test_support::quoted;

const fs::path kHere = fs::path(STOCKTAKE_SOURCE_DIR) / "tests" / "steps" / "precount";

TEST(Button2EndToEnd, SumsXlwtAndLibreOfficeExportsIntoATotalThatXlrdReads) {
    if (step_test::stocktake_cli_missing()) GTEST_SKIP() << "stocktake-cli is not built";
    // The probe imports the modules, since having Python does not mean having them.
    // checker_missing is called only after the probe fails, and the test is skipped only if it
    // returns true as well.
    if (run_command(kPython + " -c 'import xlwt, xlrd, openpyxl' 2>&1").status != 0 &&
        test_support::checker_missing("/usr/bin/python3 with python3-xlwt, python3-xlrd and python3-openpyxl"))
        GTEST_SKIP() << "/usr/bin/python3 lacks xlwt, xlrd or openpyxl";
    if (run_command("command -v soffice").status != 0 && test_support::checker_missing("LibreOffice (soffice)"))
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";

    test_support::TempFolder tmp("stocktake-precount-cli");
    const fs::path staging = tmp.path() / "staging", drive = tmp.path() / "D", desktop = tmp.path() / "desktop";
    for (const fs::path& d : {staging, drive, desktop}) fs::create_directories(d);
    const std::string writer = kPython + " " + quoted(kHere / "exports_by_other_writers.py");
    ASSERT_EQ(run_command(writer + " xlwt " + quoted(staging / "a.xls")).status, 0);
    ASSERT_EQ(run_command(writer + " openpyxl " + quoted(staging / "b.xlsx")).status, 0);
    // LibreOffice gets a profile inside the temporary folder, so the run neither depends on the
    // user's own profile nor collides with an open instance.
    ASSERT_EQ(run_command("soffice -env:UserInstallation=file://" + (tmp.path() / "lo-profile").string() +
                  " --headless --convert-to xls --outdir " + quoted(staging) + " " + quoted(staging / "b.xlsx") +
                  " >/dev/null 2>&1")
                  .status,
              0);
    // The exit status alone does not prove that a file was converted.
    ASSERT_TRUE(fs::exists(staging / "b.xls"));

    // Button 1 makes the workspace; the exports go in while the CLI waits, as the operator does.
    const fs::path go = tmp.path() / "exports-placed";
    Outcome cli_run;
    // run_command returns only when the CLI has ended, so it needs its own thread while this one
    // places the files. cli_run is written there and must not be read before the join. The closing
    // "2>&1" is for the shell; the button number is the 2 before it.
    std::thread cli_thread([&] {
        cli_run = run_command(step_test::cli_command(drive, desktop, "2024-03-05 10:00:00", {"no"},
                                                     "select 0 click 1 wait " + quoted(go) + " click 2 2>&1"));
    });
    const fs::path workspace = drive / "星河机场店 2024-03-05 盘点";
    // Only remembered here, not asserted: leaving the test with the thread still joinable would
    // terminate the whole program.
    const bool made = test_support::wait_for(workspace / "系统导出" / "预盘单");
    if (made) {
        fs::copy_file(staging / "a.xls", workspace / "系统导出" / "预盘单" / "a.xls");
        fs::copy_file(staging / "b.xls", workspace / "系统导出" / "预盘单" / "b.xls");
    }
    // Written even when the workspace never appeared; without it the CLI would go on waiting and
    // the join would hang. It must come after both copies, or button 2 could run on an incomplete
    // folder.
    std::ofstream(go) << "go";
    cli_thread.join();
    ASSERT_TRUE(made) << cli_run.out;
    ASSERT_EQ(cli_run.status, 0) << cli_run.out;
    EXPECT_NE(cli_run.out.find(R"("event":"status","text":"成功合并汇总 2 个预盘单文件","colour":"green")"),
              std::string::npos)
        << cli_run.out;
    // In this raw string \r\n is four visible characters, as the line breaks stand escaped in the
    // CLI's JSON output.
    EXPECT_NE(cli_run.out.find(R"(共处理了 2 个文件\r\n共处理了 5 个商品货号)"), std::string::npos) << cli_run.out;

    const fs::path total = workspace / "处理结果" / "预盘单仓库总和" / "预盘单仓库总和.xls";
    const Outcome read = run_command(kPython + " " + quoted(kHere / "read_total.py") + " " + quoted(total) + " 2>&1");
    ASSERT_EQ(read.status, 0) << read.out;
    // Each cell is a pair of xlrd's cell type and value: 1 is text, 2 is a number. So "00123" and
    // the 13-digit code are checked to be text, and "abc" and "ABC" to be separate items.
    EXPECT_EQ(read.out,
              R"({"sheet": "汇总结果", "rows": [)"
              R"([[1, "行号"], [1, "货号"], [1, "品名"], [1, "规格"], [1, "单位"], [1, "初盘数量"], [1, "复盘数量"], [1, "财务抽盘"], [1, "初复盘差异"]], )"
              R"([[2, 1.0], [1, "00123"], [1, "矿泉水"], [1, "550ml"], [1, "瓶"], [2, 8.0], [2, 7.0], [2, 0.0], [2, 1.0]], )"
              R"([[2, 2.0], [1, "6901234567890"], [1, "可乐"], [1, "330ml"], [1, "罐"], [2, 11.0], [2, 10.0], [2, 0.0], [2, 1.0]], )"
              R"([[2, 3.0], [1, "abc"], [1, "薯片"], [1, "1袋"], [1, "袋"], [2, 2.0], [2, 2.0], [2, 0.0], [2, 0.0]], )"
              R"([[2, 4.0], [1, "ABC"], [1, "饼干"], [1, "1盒"], [1, "盒"], [2, 1.0], [2, 1.0], [2, 0.0], [2, 0.0]], )"
              R"([[2, 5.0], [1, "456"], [1, "口香糖"], [1, "5片"], [1, "条"], [2, 7.0], [2, 7.0], [2, 0.0], [2, 0.0]]]})"
              "\n");
}

}  // namespace
