// stocktake-cli as a Windows program: Chinese arguments arrive through the wide command line, drive
// D: is a real drive letter (under wine, a folder the test run maps), and what lands on disk is
// checked through Windows' own wide names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "outside/files/native_path.h"
#include "outside/files/shell.h"
#include "temp_drive.h"
#include "tests/steps/common/stocktake_cli.h"
#include "tests/support/program_output.h"

namespace {

namespace fs = std::filesystem;

using CliRun = test_support::ProgramOutput;

bool has_line(const CliRun& r, const std::string& line) {
    return std::find(r.lines.begin(), r.lines.end(), line) != r.lines.end();
}

// The names under a folder, as Windows spells them, converted by Windows itself.
std::vector<std::string> tree_of(const std::wstring& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(folder))) {
        std::string utf8 = files::narrow(fs::relative(e.path(), fs::path(folder)).wstring());
        std::replace(utf8.begin(), utf8.end(), '\\', '/');
        names.push_back(utf8);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> workspace_tree(const std::string& top) {
    std::vector<std::string> names{"", "/处理结果", "/处理结果/存货盘点单总和", "/处理结果/预盘单仓库总和", "/系统导出",
                                   "/系统导出/存货盘点单", "/系统导出/预盘单"};
    for (std::string& n : names) n = top + n;
    return names;
}

// stocktake-cli with `options`, then button 1 for 星河机场店 on 2024-03-05; it ends with the
// workspace made.
void button1(const std::vector<std::string>& options) {
    std::vector<std::string> argv{files::utf8_of(step_test::stocktake_cli())};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.insert(argv.end(), {"--now", "2024-03-05 08:30:00", "select", "4", "custom", "星河机场店", "click", "1"});
    const CliRun r = test_support::run_program(argv);
    EXPECT_EQ(r.status, 0ul);
    EXPECT_TRUE(has_line(r, R"({"event":"status","text":"成功生成文件夹: D:\\星河机场店 2024-03-05 盘点","colour":"green"})"))
        << testing::PrintToString(r.lines);
}

TEST(CliOnWindows, Button1MakesTheWorkspaceOnTheRealDriveD) {
    if (!std::getenv("STOCKTAKE_SCRATCH_DRIVE_D"))
        GTEST_SKIP() << "drive D: is not a scratch drive (scripts/windows-tests.sh maps one under wine)";
    const std::wstring workspace = L"D:\\星河机场店 2024-03-05 盘点";
    std::error_code ec;
    fs::remove_all(fs::path(workspace), ec);

    button1({"--answer", "no"});
    EXPECT_EQ(tree_of(L"D:\\"), workspace_tree("星河机场店 2024-03-05 盘点"));
    fs::remove_all(fs::path(workspace), ec);
}

TEST(CliOnWindows, DriveAndDesktopGivenAsChineseWindowsPaths) {
    files_test::TempDrive scratch;
    const fs::path drive = scratch.folder() / L"盘点 驱动器";
    const fs::path desktop = scratch.folder() / L"桌面";
    fs::create_directories(drive);
    fs::create_directories(desktop);
    button1({"--drive", "D=" + files::utf8_of(drive), "--desktop", files::utf8_of(desktop), "--answer", "yes"});
    EXPECT_EQ(tree_of(drive.wstring()), workspace_tree("星河机场店 2024-03-05 盘点"));
    EXPECT_TRUE(fs::is_regular_file(desktop / L"星河机场店 2024-03-05 盘点.lnk"));
}

}  // namespace
