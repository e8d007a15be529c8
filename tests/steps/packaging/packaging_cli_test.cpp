// Buttons 1 to 7 through stocktake-cli on a small store: exports written by xlwt, buttons 2 and 3
// making their results, 4 to 6 run as they stand, and the archive of button 7 read by python's
// zipfile and by unzip with its Chinese names and every byte of the results.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "steps/packaging/package_methods.h"
#include "tests/steps/common/stocktake_cli.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using test_support::Outcome;
using test_support::run_command;
using test_support::TempFolder;
using test_support::lines_of;
using test_support::quoted;
using test_support::kPython;

const fs::path kHere = fs::path(STOCKTAKE_SOURCE_DIR) / "tests" / "steps";
const std::string kWorkspace = "星河机场店 2024-03-05 盘点";

fs::path u8(const std::string& s) { return fs::path(std::u8string(s.begin(), s.end())); }
std::string text_of(const fs::path& p) {
    const std::u8string s = p.u8string();
    return std::string(s.begin(), s.end());
}

// A checker that is missing fails the test where CI runs it, so that a lost install step shows.
bool missing(const std::string& check) { return run_command(check + " >/dev/null 2>&1").status != 0; }
TEST(Button7EndToEnd, ButtonsOneToSevenOnASmallStoreGiveAnArchiveThatOtherReadersRead) {
    if (step_test::stocktake_cli_missing()) GTEST_SKIP() << "stocktake-cli is not built";
    for (const std::string& check : {kPython + " -c 'import xlwt, zipfile'", std::string("command -v unzip")}) {
        if (missing(check) && test_support::checker_missing(check)) GTEST_SKIP() << "checker missing: " << check;
    }
    TempFolder tmp("stocktake-packaging-cli");
    const fs::path staged = tmp.path() / "staged", drive = tmp.path() / "D", desktop = tmp.path() / "desktop";
    for (const fs::path& d : {staged, drive, desktop}) fs::create_directories(d);
    ASSERT_EQ(run_command(kPython + " " + quoted(kHere / "precount" / "exports_by_other_writers.py") + " xlwt " +
                  quoted(staged / "a.xls"))
                  .status,
              0);
    ASSERT_EQ(run_command(kPython + " " + quoted(kHere / "shelftable" / "shelf_exports.py") + " xlwt " + quoted(staged)).status, 0);

    // Button 1 makes the workspace; the exports go in while the CLI waits, as the operator does.
    // Buttons 4 to 6 find none of their exports: whatever they say needs no answer. The results
    // folder gets files of our own too, so that the archive holds more than buttons 2 and 3 made.
    const fs::path go = tmp.path() / "exports-placed";
    Outcome cli;
    std::thread cli_thread([&] {
        cli = run_command(step_test::cli_command(drive, desktop, "2024-03-05 10:00:00",
                                                 {"no", "text:D:\\盘点打包\\", "yes"},
                                                 "select 0 click 1 wait " + quoted(go) +
                                                     " click 2 click 3 click 4 click 5 click 6 click 7 2>&1"));
    });
    const fs::path root = drive / u8(kWorkspace), results = root / u8("处理结果");
    const bool made = test_support::wait_for(results);
    if (made) {
        fs::copy_file(staged / "a.xls", root / u8("系统导出") / u8("预盘单") / "a.xls");
        for (const char* shelf : {"存货盘点单（A01）.xls", "存货盘点单（B03）.xls"})
            fs::copy_file(staged / u8(shelf), root / u8("系统导出") / u8("存货盘点单") / u8(shelf));
        fs::copy_file(staged / "a.xls", results / u8("备查 预盘单原件.xls"));
        std::ofstream(results / u8("交接说明.txt"), std::ios::binary) << "盘点交接\r\n";
        std::tm tm{};
        tm.tm_year = 2024 - 1900, tm.tm_mon = 2, tm.tm_mday = 5, tm.tm_hour = 9, tm.tm_min = 41, tm.tm_sec = 17;
        tm.tm_isdst = -1;
        fs::last_write_time(results / u8("交接说明.txt"),
                            std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(std::mktime(&tm))));
    }
    std::ofstream(go) << "go";
    cli_thread.join();
    ASSERT_TRUE(made) << cli.out;
    ASSERT_EQ(cli.status, 0) << cli.out;

    // Button 7's events close the run.
    const std::string archive = "D:\\\\盘点打包\\\\" + kWorkspace + ".zip";
    const fs::path real_archive = drive / u8("盘点打包") / u8(kWorkspace + ".zip");
    ASSERT_TRUE(fs::is_regular_file(real_archive)) << cli.out;
    const std::string size = steps::packaging::size_text_of_length(fs::file_size(real_archive));
    const std::vector<std::string> lines = lines_of(cli.out);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 5, lines.end()),
              (std::vector<std::string>{
                  R"({"event":"input","title":"保存位置","prompt":"请输入保存路径：\r\n（例如：D:\\盘点打包\\ 或 C:\\Users\\用户名\\Desktop\\）","default":"D:\\盘点打包\\","answer":"D:\\盘点打包\\"})",
                  R"({"event":"message","title":"成功","icon":64,"buttons":"ok","text":"打包完成！\r\n\r\n文件已保存到：)" +
                      archive + R"(\r\n文件大小：)" + size + R"(","answer":"ok"})",
                  R"({"event":"status","text":"打包完成：)" + archive + R"(","colour":"green"})",
                  R"({"event":"message","title":"打开文件夹","icon":32,"buttons":"yesno","text":"是否打开所在文件夹？","answer":"yes"})",
                  R"({"event":"reveal","path":")" + text_of(real_archive) + R"("})",
              }))
        << cli.out;

    // Every file lying directly in the results folder, none of its subfolders' files.
    std::vector<std::string> expected;
    for (const auto& e : fs::directory_iterator(results))
        if (e.is_regular_file()) expected.push_back(text_of(e.path().filename()));
    ASSERT_TRUE(std::find(expected.begin(), expected.end(), "电子货架表.xlsx") != expected.end())
        << "button 3 made its table";

    const Outcome python = run_command(kPython + " " + quoted(fs::path(kHere) / "packaging" / "read_archive.py") + " " +
                               quoted(real_archive) + " " + quoted(results) + " 2>&1");
    ASSERT_EQ(python.status, 0) << python.out;
    std::vector<std::string> read = lines_of(python.out);
    ASSERT_EQ(read.size(), expected.size() + 1) << python.out;
    EXPECT_EQ(read.back(), "crc ok");
    read.pop_back();
    std::vector<std::string> names;
    for (const std::string& line : read) {
        names.push_back(line.substr(0, line.find('|')));
        EXPECT_NE(line.find("|utf8=1|"), std::string::npos) << line;
        EXPECT_NE(line.find("|same=1"), std::string::npos) << line;
    }
    std::vector<std::string> sorted_names = names;
    std::sort(sorted_names.begin(), sorted_names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted_names, expected);
    EXPECT_NE(std::find(read.begin(), read.end(), "交接说明.txt|utf8=1|2024-03-05 09:41:16|same=1"), read.end())
        << python.out;  // the file's own time, in the two-second steps of the format

    const Outcome listing = run_command("LC_ALL=C.UTF-8 unzip -l " + quoted(real_archive) + " 2>&1");
    ASSERT_EQ(listing.status, 0) << listing.out;
    for (const std::string& name : expected) EXPECT_NE(listing.out.find(name), std::string::npos) << name << "\n" << listing.out;
    const Outcome test = run_command("LC_ALL=C.UTF-8 unzip -t " + quoted(real_archive) + " 2>&1");
    EXPECT_EQ(test.status, 0) << test.out;
    EXPECT_NE(test.out.find("No errors detected"), std::string::npos) << test.out;
}

}  // namespace
