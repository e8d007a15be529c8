// Button 7 through the scripted person and a recording shell: the archive our writer makes, the
// fallbacks in their order with their command lines, the backup and the person's choice, the size
// texts, and what the person sees on each way out.
#include <gtest/gtest.h>

#include <ctime>
#include <stdexcept>

#include "outside/files/codepage.h"
#include "outside/files/shell.h"
#include "outside/zip/zip_reader.h"
#include "outside/zip/zip_writer.h"
#include "pack_workspace.h"
#include "steps/packaging/package_methods.h"
#include "steps/packaging/packaging.h"

namespace {

using namespace pack_test;
namespace packaging = steps::packaging;

const std::string kSaveInput =
    "input [保存位置] 请输入保存路径：\r\n（例如：D:\\盘点打包\\ 或 C:\\Users\\用户名\\Desktop\\） {D:\\盘点打包\\} -> ";

std::string success(const std::string& result, const std::string& size) {
    return "message 64 ok [成功] 打包完成！\r\n\r\n文件已保存到：" + result + "\r\n文件大小：" + size + " -> ok";
}
const std::string kOpenQuestionNo = "message 32 yesno [打开文件夹] 是否打开所在文件夹？ -> no";
const std::string kPackingFailed = "message 48 ok [提示] 打包失败，请尝试手动复制文件。 -> ok";

struct Read {
    std::string name, data;
    std::uint16_t time, date;
    bool utf8;
};

std::vector<Read> read_archive(const std::string& bytes) {
    const zip::Archive archive(bytes);
    std::vector<Read> entries;
    for (const auto& e : archive.entries()) {
        zip::Archive::Reader reader = archive.open(e);  // checks the CRC at the end
        std::string data(e.size, '\0');
        std::size_t got = 0;
        while (std::size_t n = reader.read(data.data() + got, data.size() - got)) got += n;
        data.resize(got);
        const std::string local = bytes.substr(std::size_t(e.header_offset), 30);
        entries.push_back({e.name, data, std::uint16_t(std::uint8_t(local[10]) | std::uint8_t(local[11]) << 8),
                           std::uint16_t(std::uint8_t(local[12]) | std::uint8_t(local[13]) << 8), e.utf8_name()});
    }
    return entries;
}

// Sets a file's modification time to a local time of this machine.
void touch(const fs::path& file, int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    const auto when = std::chrono::system_clock::from_time_t(std::mktime(&tm));
    fs::last_write_time(file, std::chrono::file_clock::from_sys(when));
}

std::string binary(std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += char((i * 7919) % 251);
    return s;
}

TEST(Button7, PacksTheFilesLyingInTheResultsFolderIntoAnArchiveOfOurOwn) {
    PackWorkspace w;
    const std::string table = binary(5000), shelf = "PK\x03\x04 not really", codes = "6901234567890\r\n00123\r\n";
    w.put(w.results() + "\\1、店铺初盘-复查打印表.xls", table);
    w.put(w.results() + "\\电子货架表.xlsx", shelf);
    w.put(w.results() + "\\2、复盘单导入做单货号.txt", codes);
    w.put(w.results() + "\\预盘单仓库总和\\预盘单仓库总和.xls", "in a subfolder: not packed");
    w.put(w.results() + "\\.~lock.电子货架表.xlsx#", "hidden: not packed");
    touch(w.real(w.results() + "\\1、店铺初盘-复查打印表.xls"), 2024, 3, 5, 10, 20, 30);
    w.person.add_answer("text:D:\\盘点打包\\");
    w.person.add_answer("no");

    steps::打包盘点文件(w.env());

    ASSERT_TRUE(w.files().file_exists(w.archive()));
    const std::string archive = w.bytes(w.archive());
    EXPECT_EQ(trace(w.person),
              (std::vector<std::string>{kSaveInput + "D:\\盘点打包\\",
                                        success(w.archive(), packaging::size_text_of_length(archive.size())),
                                        "status green 打包完成：" + w.archive(), kOpenQuestionNo}));
    const std::vector<Read> entries = read_archive(archive);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "1、店铺初盘-复查打印表.xls");
    EXPECT_EQ(entries[1].name, "2、复盘单导入做单货号.txt");
    EXPECT_EQ(entries[2].name, "电子货架表.xlsx");
    EXPECT_EQ(entries[0].data, table);
    EXPECT_EQ(entries[1].data, codes);
    EXPECT_EQ(entries[2].data, shelf);
    const zip::DosTime stamped = zip::dos_time(2024, 3, 5, 10, 20, 30);
    EXPECT_EQ(entries[0].time, stamped.time);
    EXPECT_EQ(entries[0].date, stamped.date);
    for (const Read& e : entries) EXPECT_TRUE(e.utf8) << e.name;
    EXPECT_TRUE(w.shell.started.empty());
    EXPECT_FALSE(w.files().file_exists("C:\\temp_filelist.txt"));  // the fallbacks never ran
}

TEST(Button7, AnOlderArchiveIsReplacedByTheNewOne) {
    PackWorkspace w;
    w.put(w.archive(), "an archive from an earlier run");
    w.put(w.results() + "\\电子货架表.xlsx", binary(300));
    w.person.add_answer("text:D:\\盘点打包\\");
    w.person.add_answer("no");
    steps::打包盘点文件(w.env());
    const std::vector<Read> entries = read_archive(w.bytes(w.archive()));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].data, binary(300));
    // Nothing of the temporary file it was written to is left beside it.
    EXPECT_EQ(w.files().list_files("D:\\盘点打包").size(), 1u);
}

TEST(Button7, WithNoFileToPackTheFirstMethodLeavesTheEmptyArchive) {
    for (const bool results_folder : {true, false}) {
        SCOPED_TRACE(results_folder ? "only subfolders" : "no results folder");
        PackWorkspace w;
        w.put(w.results() + "\\预盘单仓库总和\\预盘单仓库总和.xls", "x");
        if (!results_folder) w.files().delete_folder(w.results());
        w.files().create_folder("D:\\盘点打包");
        EXPECT_FALSE(packaging::zip_results(w.env(), w.archive()));
        EXPECT_EQ(w.bytes(w.archive()), zip::empty_archive());
    }
}

TEST(Button7, ThenTheArchiversRunInTheirOrderAndACabinetTakesTheArchivesName) {
    PackWorkspace w;
    w.put(w.results() + "\\预盘单仓库总和\\预盘单仓库总和.xls", "only a subfolder");
    const std::string cab = "D:\\盘点打包\\" + w.context().盘点文件夹名 + ".cab";
    std::vector<bool> archive_there;
    w.shell.on_start = [&](const std::vector<std::string>& argv) {
        archive_there.push_back(w.files().file_exists(w.archive()));
        if (argv[0] == "makecab") w.put(cab, "MSCF cabinet");
    };
    w.person.add_answer("text:D:\\盘点打包\\");
    w.person.add_answer("no");

    steps::打包盘点文件(w.env());

    const std::string pattern = w.results() + "\\*";
    ASSERT_EQ(w.shell.started.size(), 3u);  // the fourth slot is empty
    EXPECT_EQ(w.shell.started[0],
              (std::vector<std::string>{"powershell", "-Command",
                                        "Compress-Archive -Path '" + pattern + "' -DestinationPath '" + w.archive() +
                                            "' -Force"}));
    EXPECT_EQ(w.shell.started[1], (std::vector<std::string>{"xcopy", pattern, cab, "/I", "/S", "/Y"}));
    EXPECT_EQ(w.shell.inputs[1], "F\r\n");
    EXPECT_EQ(w.shell.started[2], (std::vector<std::string>{"makecab", "/F", "C:\\temp_filelist.txt", cab}));
    // Method 2 began by deleting the empty archive that method 1 had left.
    EXPECT_EQ(archive_there, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(w.bytes(w.archive()), "MSCF cabinet");
    EXPECT_FALSE(w.files().file_exists(cab));
    const std::optional<std::string> list_line = files::utf8_to_ansi(w.results() + "\\*.*");  // GBK here
    ASSERT_TRUE(list_line);
    EXPECT_EQ(w.bytes("C:\\temp_filelist.txt"), *list_line + "\r\n");
    EXPECT_EQ(trace(w.person), (std::vector<std::string>{kSaveInput + "D:\\盘点打包\\", success(w.archive(), "12 B"),
                                                         "status green 打包完成：" + w.archive(), kOpenQuestionNo}));
    EXPECT_EQ(w.elapsed.count(), 0) << "the recording shell's programs end at once: no slot waits";
}

TEST(Button7, TheFirstArchiverThatMakesAFileEndsTheMethod) {
    const struct {
        const char* name;
        bool cab_too;
    } cases[] = {{"archive only", false}, {"archive and cabinet: the rename fails quietly", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PackWorkspace w;
        const std::string cab = "D:\\盘点打包\\" + w.context().盘点文件夹名 + ".cab";
        w.shell.on_start = [&](const std::vector<std::string>&) {
            w.put(w.archive(), "made by PowerShell");
            if (c.cab_too) w.put(cab, "MSCF");
        };
        w.person.add_answer("text:D:\\盘点打包\\");
        w.person.add_answer("no");
        steps::打包盘点文件(w.env());
        EXPECT_EQ(w.shell.started.size(), 1u);
        EXPECT_EQ(w.bytes(w.archive()), "made by PowerShell");
        EXPECT_EQ(w.files().file_exists(cab), c.cab_too);
        EXPECT_TRUE(w.files().file_exists("C:\\temp_filelist.txt"));  // written before any slot ran
    }
}

TEST(Button7, WhenNoArchiverMakesAFileTheBackupAndThePersonsChoiceDecide) {
    const std::string backup = "D:\\盘点备份\\星河机场店 2024-03-05 盘点_20250924_071354\\";
    const std::string choice =
        "message 64 yesnocancel [手动压缩] 自动压缩功能不可用，但已创建备份文件夹。\r\n\r\n备份位置：" + backup +
        "\r\n\r\n请选择操作：\r\n? 是(Y)：打开备份文件夹，请手动压缩\r\n? 否(N)：仅使用备份文件夹\r\n? 取消：放弃操作 -> ";
    const struct {
        const char* answer;
        std::vector<std::string> after;
    } cases[] = {
        {"yes", {"open " + backup, success(backup, "文件夹"), "status green 打包完成：" + backup, kOpenQuestionNo}},
        {"no", {success(backup, "文件夹"), "status green 打包完成：" + backup, kOpenQuestionNo}},
        {"cancel", {kPackingFailed}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        PackWorkspace w;
        w.put(w.results() + "\\预盘单仓库总和\\预盘单仓库总和.xls", "总和");
        w.put(w.results() + "\\存货盘点单总和\\临时文件\\A01.xls", "A01");
        w.files().create_folder("D:\\盘点备份");
        w.shell.tells_end = false;  // as a shell that cannot follow its programs: every wait runs out
        w.person.add_answer("text:D:\\盘点打包\\");
        w.person.add_answer(c.answer);
        w.person.add_answer("no");

        steps::打包盘点文件(w.env());

        std::vector<std::string> expected{kSaveInput + "D:\\盘点打包\\", choice + c.answer};
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(trace(w.person), expected);
        EXPECT_EQ(w.bytes(backup + "预盘单仓库总和\\预盘单仓库总和.xls"), "总和");
        EXPECT_EQ(w.bytes(backup + "存货盘点单总和\\临时文件\\A01.xls"), "A01");
        EXPECT_FALSE(w.files().file_exists(w.archive()));
        // Four slots of five seconds, the window handling its events all along.
        EXPECT_GE(w.elapsed, std::chrono::seconds(20));
        EXPECT_LT(w.elapsed, std::chrono::seconds(21));
        EXPECT_GE(w.person.turns, 4 * 200);
    }
}

TEST(Button7, WithoutTheBackupParentFolderPackingFails) {
    PackWorkspace w;
    w.put(w.results() + "\\预盘单仓库总和\\预盘单仓库总和.xls", "x");
    w.person.add_answer("text:D:\\盘点打包\\");
    steps::打包盘点文件(w.env());
    EXPECT_EQ(trace(w.person), (std::vector<std::string>{kSaveInput + "D:\\盘点打包\\", kPackingFailed}));
}

TEST(Button7, TheSaveFolderAnswer) {
    {
        SCOPED_TRACE("cancel and the empty answer end silently");
        for (const char* answer : {"cancel", "text:"}) {
            PackWorkspace w;
            w.put(w.results() + "\\电子货架表.xlsx", "x");
            w.person.add_answer(answer);
            steps::打包盘点文件(w.env());
            EXPECT_EQ(w.person.events().size(), 1u);
            EXPECT_FALSE(w.files().folder_exists("D:\\盘点打包"));
            EXPECT_TRUE(w.shell.started.empty());
        }
    }
    {
        SCOPED_TRACE("no trailing backslash: one is appended and the folder made");
        PackWorkspace w;
        w.put(w.results() + "\\电子货架表.xlsx", "x");
        w.person.add_answer("text:D:\\out");
        w.person.add_answer("no");
        steps::打包盘点文件(w.env());
        const std::string archive = "D:\\out\\" + w.context().盘点文件夹名 + ".zip";
        EXPECT_TRUE(w.files().file_exists(archive));
        EXPECT_EQ(w.person.events().at(2).text, "打包完成：" + archive);
    }
}

TEST(Button7, SizeTexts) {
    const struct {
        std::uint64_t length;
        const char* text;
    } cases[] = {
        {0, "0 B"},           {1023, "1023 B"},        {1024, "1.0 KB"},
        {2500, "2.4 KB"},     {3145728, "3.0 MB"},     {std::uint64_t(5) << 30, "5120.0 MB"},  // past 2 GB
    };
    for (const auto& c : cases) EXPECT_EQ(packaging::size_text_of_length(c.length), c.text) << c.length;
    PackWorkspace w;
    w.put(w.results() + "\\a.txt", std::string(2500, 'a'));
    EXPECT_EQ(packaging::size_text(w.files(), w.results() + "\\a.txt"), "2.4 KB");
    EXPECT_EQ(packaging::size_text(w.files(), w.results() + "\\"), "文件夹");
    EXPECT_EQ(packaging::size_text(w.files(), w.results() + "\\gone.zip"), "0 B");
}

TEST(Button7, QuotesAndPercentSignsInNamesReachTheArchiversUnchanged) {
    // A store and a save folder that would end a quoted string or expand in a command interpreter.
    PackWorkspace w("O'Brien’s 100%店 ^&");
    w.put(w.results() + "\\预盘单仓库总和\\x.xls", "x");
    w.person.add_answer("text:D:\\a'b%PATH%\\");
    w.person.add_answer("cancel");
    steps::打包盘点文件(w.env());

    const std::string root = "D:\\O'Brien’s 100%店 ^& 2024-03-05 盘点";
    const std::string archive = "D:\\a'b%PATH%\\O'Brien’s 100%店 ^& 2024-03-05 盘点.zip";
    ASSERT_EQ(w.shell.started.size(), 3u);
    EXPECT_EQ(w.shell.started[0][2],
              "Compress-Archive -Path 'D:\\O''Brien’’s 100%店 ^& 2024-03-05 盘点\\处理结果\\*' -DestinationPath "
              "'D:\\a''b%PATH%\\O''Brien’’s 100%店 ^& 2024-03-05 盘点.zip' -Force");
    // xcopy is started itself: no command interpreter reads the paths.
    EXPECT_EQ(w.shell.started[1],
              (std::vector<std::string>{"xcopy", root + "\\处理结果\\*",
                                        "D:\\a'b%PATH%\\O'Brien’s 100%店 ^& 2024-03-05 盘点.cab", "/I", "/S", "/Y"}));
    for (const auto& argv : w.shell.started) EXPECT_NE(argv[0], "cmd");
    // The line Windows gets (and stocktake-cli prints): the C runtime's quoting, nothing for cmd.
    EXPECT_EQ(files::windows_command_line(w.shell.started[1]),
              "xcopy \"" + root + "\\处理结果\\*\" \"" + packaging::cab_path_of(archive) + "\" /I /S /Y");
    EXPECT_TRUE(w.files().folder_exists("D:\\a'b%PATH%"));
}

TEST(Button7, PowerShellQuotingAndTheCabinetsName) {
    const struct {
        const char* text;
        const char* quoted;
    } quoted[] = {
        {"D:\\plain", "'D:\\plain'"},
        {"a'b", "'a''b'"},
        {"‘左’ ‚‛", "'‘‘左’’ ‚‚‛‛'"},  // PowerShell ends a string at these too
        {"$(calc) `n %PATH% ; \"x\"", "'$(calc) `n %PATH% ; \"x\"'"},
        {"", "''"},
    };
    for (const auto& c : quoted) EXPECT_EQ(packaging::powershell_quoted(c.text), c.quoted) << c.text;
    EXPECT_EQ(packaging::cab_path_of("D:\\盘点打包\\店 盘点.zip"), "D:\\盘点打包\\店 盘点.cab");
    // Only the archive's own extension: the cabinet stays in the folder the person chose.
    EXPECT_EQ(packaging::cab_path_of("D:\\备份.zip\\a.zip店 盘点.zip"), "D:\\备份.zip\\a.zip店 盘点.cab");
}

TEST(Button7, TheGuardWantsTheWorkspaceFolderItself) {
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "folder removed after button 1" : "no button 1");
        PackWorkspace w;
        if (removed) w.files().delete_folder(w.root());
        else w.context() = {};
        steps::打包盘点文件(w.env());
        ASSERT_EQ(w.person.events().size(), 1u);
        EXPECT_EQ(w.person.events()[0].title, std::nullopt);  // the application's own title
        EXPECT_EQ(trace(w.person)[0], "message 48 ok [] 请先执行第一步生成盘点文件夹！ -> ok");
    }
}

// A person whose input box or folder opening fails.
class FailingPerson : public Person {
public:
    bool fail_input = false, fail_open = false;
    std::optional<std::string> input(const std::string& title, const std::string& prompt,
                                     const std::string& default_text) override {
        if (fail_input) throw std::runtime_error("input box broke");
        return Person::input(title, prompt, default_text);
    }
    void open(const std::string& path) override {
        if (fail_open) throw files::FileError(53, "文件未找到: " + path);
        Person::open(path);
    }
};

TEST(Button7, AnErrorIsReportedAndNeverFollowedBySuccess) {
    PackWorkspace w;
    FailingPerson person;
    person.fail_input = true;
    steps::StepEnv env = w.env();
    steps::StepEnv failing{env.context, person, env.files, env.clock, env.printer, env.shell, env.timer};
    steps::打包盘点文件(failing);
    const std::vector<std::string> seen = trace(person);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].rfind("message 16 ok [错误] 错误：", 0), 0u) << seen[0];
    EXPECT_EQ(seen[0].find("input box broke"), std::string::npos) << "no English text";
    EXPECT_EQ(seen[1], "status red 打包失败");
}

TEST(Button7, YesToOpenTheFolderShowsTheArchive) {
    PackWorkspace w;
    w.put(w.results() + "\\电子货架表.xlsx", "x");
    w.person.add_answer("text:D:\\盘点打包\\");
    w.person.add_answer("yes");
    steps::打包盘点文件(w.env());
#ifdef _WIN32
    ASSERT_EQ(w.shell.started.size(), 1u);
    EXPECT_EQ(w.shell.started[0], (std::vector<std::string>{"explorer.exe", "/select," + w.archive()}));
#else
    EXPECT_EQ(trace(w.person).back(), "open D:\\盘点打包");
#endif
}

TEST(Button7, AFolderThatWillNotOpenLeavesThePackingReportedAsDone) {
    PackWorkspace w;
    FailingPerson person;
    person.fail_open = true;
    person.add_answer("text:D:\\盘点打包\\");
    person.add_answer("no");   // manual choice: keep the backup folder
    person.add_answer("yes");  // open the folder: fails
    w.put(w.results() + "\\sub\\x.txt", "x");
    w.files().create_folder("D:\\盘点备份");
    steps::StepEnv env = w.env();
    steps::StepEnv failing{env.context, person, env.files, env.clock, env.printer, env.shell, env.timer};
    steps::打包盘点文件(failing);
    const std::vector<std::string> seen = trace(person);
#ifndef _WIN32
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[2].rfind("message 64 ok [成功] 打包完成！", 0), 0u);
    EXPECT_EQ(seen[5].rfind("message 16 ok [错误] 错误：", 0), 0u) << seen[5];
    for (const std::string& line : seen) EXPECT_NE(line, "status red 打包失败");
#endif
}

TEST(Button7, ATimedWaitLetsTheWindowTurnAndEndsEarlyOnceTheProgramHasEnded) {
    PackWorkspace w;
    packaging::timed_wait(w.env(), 5);
    EXPECT_GE(w.elapsed, std::chrono::seconds(5));
    EXPECT_LT(w.elapsed, std::chrono::milliseconds(5100));
    EXPECT_GE(w.person.turns, 200);
    w.elapsed = {};
    w.person.turns = 0;
    packaging::timed_wait(w.env(), 5, [&] { return w.elapsed >= std::chrono::seconds(1); });
    EXPECT_LT(w.elapsed, std::chrono::milliseconds(1100));
    EXPECT_GE(w.person.turns, 50);
}

}  // namespace
