// stocktake-cli as a Windows program: Chinese arguments arrive through the wide command line, drive
// D: is a real drive letter (under wine, a folder the test run maps), and what lands on disk is
// checked through Windows' own wide names.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "outside/files/native_path.h"
#include "outside/files/shell.h"
#include "temp_drive.h"

namespace {

namespace fs = std::filesystem;

struct CliRun {
    DWORD status = 999;
    std::vector<std::string> lines;
};

CliRun run_cli(const std::vector<std::string>& args) {
    const fs::path cli = files_test::program_folder() / STOCKTAKE_CLI_FROM_TESTS;
    std::vector<std::string> argv{files::utf8_of(cli)};
    argv.insert(argv.end(), args.begin(), args.end());
    std::wstring line = files::widen(files::windows_command_line(argv));

    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE read_end = nullptr, write_end = nullptr;
    CliRun r;
    if (!CreatePipe(&read_end, &write_end, &inherit, 0)) return r;
    SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = write_end;
    startup.hStdError = write_end;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                        nullptr, nullptr, &startup, &process);
    CloseHandle(write_end);
    std::string out;
    if (started) {
        char buffer[4096];
        DWORD n = 0;
        while (ReadFile(read_end, buffer, sizeof buffer, &n, nullptr) && n > 0) out.append(buffer, n);
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &r.status);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(read_end);
    for (std::size_t start = 0; start < out.size();) {
        const std::size_t end = std::min(out.find('\n', start), out.size());
        r.lines.push_back(out.substr(start, end - start));
        start = end + 1;
    }
    return r;
}

bool has_line(const CliRun& r, const std::string& line) {
    return std::find(r.lines.begin(), r.lines.end(), line) != r.lines.end();
}

// The names under a folder, as Windows spells them, converted by Windows itself.
std::vector<std::string> tree_of(const std::wstring& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(folder))) {
        const std::wstring rel = fs::relative(e.path(), fs::path(folder)).wstring();
        const int n = WideCharToMultiByte(CP_UTF8, 0, rel.data(), int(rel.size()), nullptr, 0, nullptr, nullptr);
        std::string utf8(std::size_t(n), '\0');
        WideCharToMultiByte(CP_UTF8, 0, rel.data(), int(rel.size()), utf8.data(), n, nullptr, nullptr);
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

const std::vector<std::string> kStoreOnDate{"--now", "2024-03-05 08:30:00", "select", "4", "custom", "星河机场店"};

TEST(CliOnWindows, Button1MakesTheWorkspaceOnTheRealDriveD) {
    if (!std::getenv("STOCKTAKE_SCRATCH_DRIVE_D"))
        GTEST_SKIP() << "drive D: is not a scratch drive (scripts/windows-tests.sh maps one under wine)";
    const std::wstring workspace = L"D:\\星河机场店 2024-03-05 盘点";
    std::error_code ec;
    fs::remove_all(fs::path(workspace), ec);

    std::vector<std::string> args{"--answer", "no"};
    args.insert(args.end(), kStoreOnDate.begin(), kStoreOnDate.end());
    args.insert(args.end(), {"click", "1"});
    const CliRun r = run_cli(args);
    EXPECT_EQ(r.status, 0u);
    EXPECT_TRUE(has_line(r, R"({"event":"status","text":"成功生成文件夹: D:\\星河机场店 2024-03-05 盘点","colour":"green"})"))
        << testing::PrintToString(r.lines);
    EXPECT_EQ(tree_of(L"D:\\"), workspace_tree("星河机场店 2024-03-05 盘点"));
    fs::remove_all(fs::path(workspace), ec);
}

TEST(CliOnWindows, DriveAndDesktopGivenAsChineseWindowsPaths) {
    files_test::TempDrive scratch;
    const fs::path drive = scratch.folder() / L"盘点 驱动器";
    const fs::path desktop = scratch.folder() / L"桌面";
    fs::create_directories(drive);
    fs::create_directories(desktop);
    std::vector<std::string> args{"--drive", "D=" + files::utf8_of(drive), "--desktop", files::utf8_of(desktop),
                                  "--answer", "yes"};
    args.insert(args.end(), kStoreOnDate.begin(), kStoreOnDate.end());
    args.insert(args.end(), {"click", "1"});
    const CliRun r = run_cli(args);
    EXPECT_EQ(r.status, 0u);
    EXPECT_TRUE(has_line(r, R"({"event":"status","text":"成功生成文件夹: D:\\星河机场店 2024-03-05 盘点","colour":"green"})"))
        << testing::PrintToString(r.lines);
    EXPECT_EQ(tree_of(drive.wstring()), workspace_tree("星河机场店 2024-03-05 盘点"));
    EXPECT_TRUE(fs::is_regular_file(desktop / L"星河机场店 2024-03-05 盘点.lnk"));
}

}  // namespace
