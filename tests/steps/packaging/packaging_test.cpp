// Button 7 through the scripted person and a recording shell: the archive our writer makes, the
// fallbacks in their order with their command lines, the backup and the person's choice, the size
// texts, and what the person sees on each way out.
#include <gtest/gtest.h>

#include <ctime>
#include <stdexcept>

#include "outside/files/codepage.h"
#include "outside/files/native_path.h"
#include "outside/files/shell.h"
#include "outside/files/temp_files.h"
#include "outside/text/little_endian.h"
#include "outside/text/unicode.h"
#include "outside/zip/zip_reader.h"
#include "outside/zip/zip_writer.h"
#include "pack_workspace.h"
#include "steps/packaging/package_methods.h"
#include "steps/packaging/packaging.h"
#include "tests/support/small_disk.h"

namespace {

using namespace pack_test;
namespace packaging = steps::packaging;

// The input event as describe_answered() prints it: title, prompt, the offered default in braces,
// then the arrow. A test appends the text it answered with, so that a changed prompt or default
// fails the comparison too.
const std::string kSaveInput =
    "input [保存位置] 请输入保存路径：\r\n（例如：D:\\盘点打包\\ 或 C:\\Users\\用户名\\Desktop\\） {D:\\盘点打包\\} -> ";

// The success message for either kind of result. size is passed in as text, because a backup
// folder has no byte count and shows 文件夹 where an archive shows for example 40 B.
std::string success(const std::string& result, const std::string& size) {
    return "message 64 ok [成功] 打包完成！\r\n\r\n文件已保存到：" + result + "\r\n文件大小：" + size + " -> ok";
}
const std::string kOpenQuestionNo = "message 32 yesno [打开文件夹] 是否打开所在文件夹？ -> no";
const std::string kPackingFailed = "message 48 ok [提示] 打包失败，请尝试手动复制文件。 -> ok";

// One entry as the tests compare it. time and date are the raw 16-bit DOS words of the entry's
// local header, to be held against zip::dos_time().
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
        // The buffer has the size the entry declares, and read() is asked for no more than the
        // room left, so the loop ends when the entry runs out or the buffer is full.
        std::string data(e.size, '\0');
        std::size_t got = 0;
        while (std::size_t n = reader.read(data.data() + got, data.size() - got)) got += n;
        // Cut to what was really read, so that an entry shorter than it declares shows as short
        // data and not as data padded with zeros.
        data.resize(got);
        // The fixed part of a zip local header is 30 bytes, with the time at offset 10 and the
        // date at 12, low byte first. The casts to uint8_t matter where char is signed: 10:20:30
        // is 0x528F, and its low byte 0x8F would otherwise extend its sign over the high byte.
        const std::string local = bytes.substr(std::size_t(e.header_offset), 30);
        entries.push_back({e.name, data, std::uint16_t(std::uint8_t(local[10]) | std::uint8_t(local[11]) << 8),
                           std::uint16_t(std::uint8_t(local[12]) | std::uint8_t(local[13]) << 8), e.utf8_name()});
    }
    return entries;
}

// Sets a file's modification time to a local time of this machine.
void touch(const fs::path& file, int year, int month, int day, int hour, int minute, int second) {
    // std::tm counts years from 1900 and months from 0, so March 2024 is 124 and 2. The -1 in
    // tm_isdst leaves it to mktime to find out whether summer time held on that day.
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

// A whole zip of one entry, as an archiver would write it; and a cabinet as long as its header says.
std::string zip_of(const std::string& name, const std::string& data) {
    zip::Writer writer;
    writer.add(name, data);
    return writer.finish();
}
std::string cabinet(std::size_t length) {
    // Only the signature and the length field at offset 8 are filled in; the rest is zeros. length
    // must be at least 12: below 4 the subtraction wraps, and the field takes bytes 8 to 11.
    // cabinet(40) holds 28 00 00 00 there.
    std::string cab = "MSCF" + std::string(length - 4, '\0');
    text::store_u32le(cab.data() + 8, std::uint32_t(length));
    return cab;
}

// The names in a folder, as the listing gives them.
std::vector<std::string> names_in(const PackWorkspace& w, const std::string& folder) {
    // Files come first, then folders with a backslash appended, so one comparison of the list also
    // catches a stray subfolder or a leftover temporary file.
    std::vector<std::string> names;
    for (const auto& f : w.fs().list_files(folder)) names.push_back(f.name);
    for (const auto& f : w.fs().list_folders(folder)) names.push_back(f.name + "\\");
    return names;
}

// U+2018 to U+201B are the four typographic single quotes, which PowerShell treats like the plain
// one.
bool is_single_quote(char32_t c) { return c == U'\'' || (c >= U'\u2018' && c <= U'\u201B'); }

// The single-quoted strings of a PowerShell command as PowerShell reads them: a quote (any of
// ' ‘ ’ ‚ ‛) followed by another stands for one, a quote alone ends the string.
std::vector<std::string> quoted_strings(const std::string& line) {
    std::vector<std::string> strings;
    // Empty outside a string; inside one it holds the text read so far. An empty string ''
    // therefore still counts, as an open value without text.
    std::optional<std::string> open;
    for (std::size_t at = 0; at < line.size();) {
        // next_code_point() moves at past the character, so start is kept to copy the character's
        // own UTF-8 bytes from the line.
        const std::size_t start = at;
        const char32_t c = text::next_code_point(line, at);
        if (!is_single_quote(c)) {
            if (open) open->append(line, start, at - start);
            continue;
        }
        if (!open) {
            open.emplace();
            continue;
        }
        // Looks one character ahead on a copy of the position. at itself moves on only if that
        // character is a quote too; otherwise the character is left for the next round.
        std::size_t next = at;
        if (at < line.size() && is_single_quote(text::next_code_point(line, next))) {
            // Of a doubled quote the first is kept and the second skipped: 'a''b' gives a'b, and
            // two ’ in a row give one ’.
            open->append(line, start, at - start);
            at = next;
            continue;
        }
        strings.push_back(*open);
        open.reset();
    }
    // A string that is still open at the end of the line is not returned, so a command with broken
    // quoting gives fewer strings than the tests ask for and fails there.
    return strings;
}

// The temporary name that Compress-Archive was told to write: its -DestinationPath.
std::string staged_archive(const std::vector<std::string>& powershell) { return quoted_strings(powershell.at(2)).at(1); }

// Whether a PowerShell wildcard pattern, as -Path reads it, matches the whole path: * any run, ?
// any one character, [..] one of a set or range, ` takes the next character as itself, letters
// without regard to case.
bool wildcard_matches(std::u32string_view pattern, std::u32string_view path) {
    // Folds ASCII letters only; a Chinese character has to match itself.
    const auto fold = [](char32_t c) { return c >= U'A' && c <= U'Z' ? c + 32 : c; };
    if (pattern.empty()) return path.empty();
    // A star either stands for nothing, and the rest of the pattern goes on here, or takes one
    // character and is tried again. Trying both lets the \* at the end of a path follow any
    // earlier star.
    if (pattern[0] == U'*')
        return wildcard_matches(pattern.substr(1), path) || (!path.empty() && wildcard_matches(pattern, path.substr(1)));
    if (path.empty()) return false;
    if (pattern[0] == U'?') return wildcard_matches(pattern.substr(1), path.substr(1));
    // in_set gathers whether any member or range of the set holds the path's first character,
    // while i runs on to the closing bracket. An exclamation mark has no special meaning: [!1] is
    // the set of ! and 1.
    if (pattern[0] == U'[') {
        std::size_t i = 1;
        bool in_set = false;
        for (; i < pattern.size() && pattern[i] != U']'; ++i) {
            // An escaped character inside the set is taken as itself, so an escaped ] does not end
            // the set.
            if (pattern[i] == U'`' && i + 1 < pattern.size()) ++i;
            char32_t low = pattern[i], high = low;
            // A range needs a character after the hyphen other than the closing bracket. In [a-z]
            // low is a, high becomes z and i lands on the z; in [a-] the hyphen is an ordinary
            // member.
            if (i + 2 < pattern.size() && pattern[i + 1] == U'-' && pattern[i + 2] != U']') high = pattern[i += 2];
            in_set = in_set || (fold(path[0]) >= fold(low) && fold(path[0]) <= fold(high));
        }
        // If i ran off the end, the bracket was never closed, and the pattern matches nothing.
        return i < pattern.size() && in_set && wildcard_matches(pattern.substr(i + 1), path.substr(1));
    }
    // A backtick outside a set is dropped and the next character compared literally, even if it is
    // a star or a bracket. A backtick that ends the pattern stands for itself.
    if (pattern[0] == U'`' && pattern.size() > 1) pattern.remove_prefix(1);
    return fold(pattern[0]) == fold(path[0]) && wildcard_matches(pattern.substr(1), path.substr(1));
}

// Whole characters for wildcard_matches(): in UTF-8 the character 店 is three bytes, and a ? or a
// set would match just one of them.
std::u32string utf32(const std::string& s) {
    std::u32string out;
    for (std::size_t at = 0; at < s.size();) out += text::next_code_point(s, at);
    return out;
}

// Repeatable bytes with many different values, zero among them: 0, 138, 25 and so on, in a cycle
// of 251. The same n gives the same bytes, so a test can call it again for the expected content.
std::string binary(std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += char((i * 7919) % 251);
    return s;
}

TEST(Button7, PacksTheFilesLyingInTheResultsFolderIntoAnArchiveOfOurOwn) {
    PackWorkspace w;
    // The shelf table starts with the signature of a zip local header, so content that looks like
    // an archive itself must come back byte for byte.
    const std::string table = binary(5000), shelf = "PK\x03\x04 not really", codes = "6901234567890\r\n00123\r\n";
    w.put(w.results() + "\\1、店铺初盘-复查打印表.xls", table);
    w.put(w.results() + "\\电子货架表.xlsx", shelf);
    w.put(w.results() + "\\2、复盘单导入做单货号.txt", codes);
    w.put(w.results() + "\\预盘单仓库总和\\预盘单仓库总和.xls", "in a subfolder: not packed");
    w.put(w.results() + "\\.~lock.电子货架表.xlsx#", "hidden: not packed");
    // Done after put(), since writing the file sets its time. The 30 seconds are even, so the
    // two-second steps of the DOS time lose nothing.
    touch(w.real(w.results() + "\\1、店铺初盘-复查打印表.xls"), 2024, 3, 5, 10, 20, 30);
    w.op().add_answer("text:D:\\盘点打包\\");
    // Answers are used in the order the step asks: first the save folder, then whether to open the
    // folder it saved to.
    w.op().add_answer("no");

    steps::打包盘点文件(w.env());

    ASSERT_TRUE(w.fs().file_exists(w.archive()));
    const std::string archive = w.bytes(w.archive());
    EXPECT_EQ(answered_trace(w.op()),
              (std::vector<std::string>{kSaveInput + "D:\\盘点打包\\",
                                        success(w.archive(), packaging::size_text_of_length(archive.size())),
                                        "status green 打包完成：" + w.archive(), kOpenQuestionNo}));
    const std::vector<Read> entries = read_archive(archive);
    ASSERT_EQ(entries.size(), 3u);
    // The entries are expected sorted by name, not in the order the files were put: 电子货架表.xlsx was
    // written second and comes last.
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
    EXPECT_TRUE(w.shell().started.empty());
    EXPECT_FALSE(w.fs().file_exists("C:\\temp_filelist.txt"));  // the fallbacks never ran
}

TEST(Button7, AnOlderArchiveIsReplacedByTheNewOne) {
    PackWorkspace w;
    // put() also creates the save folder, so here the step finds both the folder and an archive
    // under the name it wants.
    w.put(w.archive(), "an archive from an earlier run");
    w.put(w.results() + "\\电子货架表.xlsx", binary(300));
    w.op().add_answer("text:D:\\盘点打包\\");
    w.op().add_answer("no");
    steps::打包盘点文件(w.env());
    const std::vector<Read> entries = read_archive(w.bytes(w.archive()));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].data, binary(300));
    // Nothing of the temporary file it was written to is left beside it.
    EXPECT_EQ(w.fs().list_files("D:\\盘点打包").size(), 1u);
}

TEST(Button7, WithNoFileToPackTheFirstMethodLeavesAnOlderArchiveAsItWas) {
    for (const bool results_folder : {true, false}) {
        SCOPED_TRACE(results_folder ? "only subfolders" : "no results folder");
        PackWorkspace w;
        w.put(w.results() + "\\预盘单仓库总和\\预盘单仓库总和.xls", "x");
        // The put() above made the folder in both cases; removing it again gives the case where
        // there is no results folder at all.
        if (!results_folder) w.fs().delete_folder(w.results());
        // zip_results() is called directly here, without the step that would have made the save
        // folder.
        w.fs().create_folder("D:\\盘点打包");
        // Tried twice: with no archive there, no empty one may appear, and with an older one
        // there, its bytes must stay. The false is what sends the step on to the next method.
        EXPECT_FALSE(packaging::zip_results(w.env(), w.archive()));
        EXPECT_FALSE(w.fs().file_exists(w.archive()));
        w.put(w.archive(), "an archive from an earlier run");
        EXPECT_FALSE(packaging::zip_results(w.env(), w.archive()));
        EXPECT_EQ(w.bytes(w.archive()), "an archive from an earlier run");
    }
}

TEST(Button7, ThenTheArchiversRunInTheirOrderUnderTemporaryNamesAndACabinetTakesTheArchivesName) {
    PackWorkspace w;
    w.put(w.results() + "\\预盘单仓库总和\\预盘单仓库总和.xls", "only a subfolder");
    w.put(w.archive(), "an archive from an earlier run");
    std::vector<std::string> archive_then;
    // Runs as each program is started. It notes what lies at the archive's name at that moment,
    // and lets makecab alone leave a file, at the output path that is its argument 3.
    w.shell().on_start = [&](const std::vector<std::string>& argv) {
        archive_then.push_back(w.bytes(w.archive()));
        if (argv[0] == "makecab") w.put(argv[3], cabinet(40));
    };
    w.op().add_answer("text:D:\\盘点打包\\");
    w.op().add_answer("no");

    steps::打包盘点文件(w.env());

    const std::string pattern = w.results() + "\\*";
    ASSERT_EQ(w.shell().started.size(), 3u);  // the fourth slot is empty
    // The name xcopy gets as its target is the one makecab is given for its output, so cab is
    // taken from the xcopy line and checked against both.
    const std::string staged = staged_archive(w.shell().started[0]), cab = w.shell().started[1].at(2);
    EXPECT_EQ(w.shell().started[0],
              (std::vector<std::string>{"powershell", "-Command",
                                        "Compress-Archive -Path '" + pattern + "' -DestinationPath '" + staged +
                                            "' -Force"}));
    EXPECT_EQ(w.shell().started[1], (std::vector<std::string>{"xcopy", pattern, cab, "/I", "/S", "/Y"}));
    // The input that belongs to the second program started. xcopy may ask whether its target is a
    // file or a directory, and F with a line end answers that it is a file.
    EXPECT_EQ(w.shell().inputs[1], "F\r\n");
    EXPECT_EQ(w.shell().started[2], (std::vector<std::string>{"makecab", "/F", "C:\\temp_filelist.txt", cab}));
    // Each writes beside the archive under a temporary name of ours (Compress-Archive's ends .zip).
    EXPECT_TRUE(staged.starts_with(w.archive() + ".stocktake-") && staged.ends_with(".tmp.zip")) << staged;
    EXPECT_TRUE(cab.starts_with(packaging::cab_path_of(w.archive()) + ".stocktake-")) << cab;
    for (const std::string& name : {staged, cab}) EXPECT_TRUE(files::temp_files::owner_of(files::file_name_of(name)));
    // The older archive stayed until the cabinet, whole, took its name.
    EXPECT_EQ(archive_then, std::vector<std::string>(3, "an archive from an earlier run"));
    // The cabinet's bytes lie under the .zip name, not under a .cab name of their own, and the
    // listing below shows that no temporary name is left beside it.
    EXPECT_EQ(w.bytes(w.archive()), cabinet(40));
    EXPECT_EQ(names_in(w, "D:\\盘点打包"), (std::vector<std::string>{w.context().盘点文件夹名 + ".zip"}));
    const std::optional<std::string> list_line = files::utf8_to_ansi(w.results() + "\\*.*");  // GBK here
    ASSERT_TRUE(list_line);
    EXPECT_EQ(w.bytes("C:\\temp_filelist.txt"), *list_line + "\r\n");
    EXPECT_EQ(answered_trace(w.op()), (std::vector<std::string>{kSaveInput + "D:\\盘点打包\\", success(w.archive(), "40 B"),
                                                         "status green 打包完成：" + w.archive(), kOpenQuestionNo}));
    EXPECT_EQ(w.elapsed().count(), 0) << "the recording shell's programs end at once: no slot waits";
}

TEST(Button7, OnlyAWholeArchiveOfAnArchiverReplacesTheOlderOne) {
    const std::string whole = zip_of("电子货架表.xlsx", "made by PowerShell");
    const struct {
        // The results folder gets no file in these cases, so our own writer has nothing to pack
        // and PowerShell is the first that can deliver. A count of 3 slots means that xcopy and
        // makecab were started after its file was refused.
        const char* name;
        std::string written;  // by the first archiver, at the name it was given
        std::size_t slots;    // the archivers started
        std::string archive;  // at the archive's name after the step
    } cases[] = {
        {"a whole zip ends the method", whole, 1, whole},
        {"a zip cut short (a full disk) is no archive", whole.substr(0, whole.size() - 10), 3, "earlier"},
        {"a cabinet shorter than its header says", cabinet(40).substr(0, 30), 3, "earlier"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PackWorkspace w;
        w.put(w.archive(), "earlier");
        w.shell().on_start = [&](const std::vector<std::string>& argv) {
            if (argv[0] == "powershell") w.put(staged_archive(argv), c.written);
        };
        w.op().add_answer("text:D:\\盘点打包\\");
        // Answers the question about opening the folder in the first case. In the others the
        // parent folder for backups does not exist, so the step ends in failure without asking
        // anything more.
        w.op().add_answer("no");
        steps::打包盘点文件(w.env());
        EXPECT_EQ(w.shell().started.size(), c.slots);
        EXPECT_EQ(w.bytes(w.archive()), c.archive);
        EXPECT_EQ(names_in(w, "D:\\盘点打包"), (std::vector<std::string>{w.context().盘点文件夹名 + ".zip"}));
        EXPECT_TRUE(w.fs().file_exists("C:\\temp_filelist.txt"));  // written before any slot ran
    }
}

TEST(Button7, WhenNoArchiverMakesAFileTheBackupAndThePersonsChoiceDecide) {
    // The workspace folder's name with the fixed clock of PackWorkspace appended: 2025-09-24
    // 07:13:54 becomes _20250924_071354. The closing backslash marks it as a folder, for which the
    // size text is 文件夹.
    const std::string backup = "D:\\盘点备份\\星河机场店 2024-03-05 盘点_20250924_071354\\";
    const std::string choice =
        "message 64 yesnocancel [手动压缩] 自动压缩功能不可用，但已创建备份文件夹。\r\n\r\n备份位置：" + backup +
        "\r\n\r\n请选择操作：\r\n? 是(Y)：打开备份文件夹，请手动压缩\r\n? 否(N)：仅使用备份文件夹\r\n? 取消：放弃操作 -> ";
    // after is what the person sees once the choice is made. Yes opens the backup and then goes on
    // as no does; cancel ends as a failure, though the copy has been made by then.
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
        // Two folders deep, so that a copy which stops at the first level is noticed.
        w.put(w.results() + "\\存货盘点单总和\\临时文件\\A01.xls", "A01");
        w.fs().create_folder("D:\\盘点备份");
        w.shell().tells_end = false;  // as a shell that cannot follow its programs: every wait runs out
        w.op().add_answer("text:D:\\盘点打包\\");
        w.op().add_answer(c.answer);
        w.op().add_answer("no");

        steps::打包盘点文件(w.env());

        std::vector<std::string> expected{kSaveInput + "D:\\盘点打包\\", choice + c.answer};
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(answered_trace(w.op()), expected);
        EXPECT_EQ(w.bytes(backup + "预盘单仓库总和\\预盘单仓库总和.xls"), "总和");
        EXPECT_EQ(w.bytes(backup + "存货盘点单总和\\临时文件\\A01.xls"), "A01");
        EXPECT_FALSE(w.fs().file_exists(w.archive()));
        // Four slots of five seconds, the window handling its events all along.
        EXPECT_GE(w.elapsed(), std::chrono::seconds(20));
        // The time is the workspace's own, which moves only by the naps asked for, so the test
        // takes no twenty seconds. The empty fourth slot is waited out too; at least 200 turns in
        // each slot means 25 ms or less between turns on average.
        EXPECT_LT(w.elapsed(), std::chrono::seconds(21));
        EXPECT_GE(w.op().turns, 4 * 200);
    }
}

TEST(Button7, WithoutTheBackupParentFolderPackingFails) {
    PackWorkspace w;
    w.put(w.results() + "\\预盘单仓库总和\\预盘单仓库总和.xls", "x");
    w.op().add_answer("text:D:\\盘点打包\\");
    steps::打包盘点文件(w.env());
    // The same start as the test before, but without D:\盘点备份. No choice is offered, because there
    // is no backup to choose.
    EXPECT_EQ(answered_trace(w.op()), (std::vector<std::string>{kSaveInput + "D:\\盘点打包\\", kPackingFailed}));
}

TEST(Button7, TheSaveFolderAnswer) {
    {
        SCOPED_TRACE("cancel and the empty answer end silently");
        // A closed box and a box confirmed with no text are different answers, yet both must leave
        // nothing but the input event: no folder and no program started.
        for (const char* answer : {"cancel", "text:"}) {
            PackWorkspace w;
            w.put(w.results() + "\\电子货架表.xlsx", "x");
            w.op().add_answer(answer);
            steps::打包盘点文件(w.env());
            EXPECT_EQ(w.op().events().size(), 1u);
            EXPECT_FALSE(w.fs().folder_exists("D:\\盘点打包"));
            EXPECT_TRUE(w.shell().started.empty());
        }
    }
    {
        SCOPED_TRACE("no trailing backslash: one is appended and the folder made");
        PackWorkspace w;
        w.put(w.results() + "\\电子货架表.xlsx", "x");
        w.op().add_answer("text:D:\\out");
        w.op().add_answer("no");
        steps::打包盘点文件(w.env());
        const std::string archive = "D:\\out\\" + w.context().盘点文件夹名 + ".zip";
        EXPECT_TRUE(w.fs().file_exists(archive));
        // Event 0 is the input and 1 the success message, so 2 is the status line, which must name
        // the path with the backslash added.
        EXPECT_EQ(w.op().events().at(2).text, "打包完成：" + archive);
    }
}

TEST(Button7, SizeTexts) {
    // Bytes up to 1023, then one decimal: 2500 / 1024 is 2.44 and gives 2.4 KB. MB is the largest
    // unit, so 5 GiB reads 5120.0 MB; that length does not fit into 32 bits.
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
    EXPECT_EQ(packaging::size_text(w.fs(), w.results() + "\\a.txt"), "2.4 KB");
    EXPECT_EQ(packaging::size_text(w.fs(), w.results() + "\\"), "文件夹");
    // A file that is not there gives 0 B and no error.
    EXPECT_EQ(packaging::size_text(w.fs(), w.results() + "\\gone.zip"), "0 B");
}

TEST(Button7, QuotesAndPercentSignsInNamesReachTheArchiversUnchanged) {
    // A store and a save folder that would end a quoted string or expand in a command interpreter.
    PackWorkspace w("O'Brien’s 100%店 ^&");
    w.put(w.results() + "\\预盘单仓库总和\\x.xls", "x");
    w.op().add_answer("text:D:\\a'b%PATH%\\");
    w.op().add_answer("cancel");
    steps::打包盘点文件(w.env());

    const std::string root = "D:\\O'Brien’s 100%店 ^& 2024-03-05 盘点";
    const std::string archive = "D:\\a'b%PATH%\\O'Brien’s 100%店 ^& 2024-03-05 盘点.zip";
    ASSERT_EQ(w.shell().started.size(), 3u);
    const std::string staged = staged_archive(w.shell().started[0]), cab = w.shell().started[1].at(2);
    // Both the plain and the curly apostrophe of the store's name are doubled, while %, ^ and &
    // stay as they are. The staged name holds a part that differs between runs, so it is quoted
    // here by the same function.
    EXPECT_EQ(w.shell().started[0][2],
              "Compress-Archive -Path 'D:\\O''Brien’’s 100%店 ^& 2024-03-05 盘点\\处理结果\\*' -DestinationPath " +
                  packaging::powershell_quoted(staged) + " -Force");
    EXPECT_TRUE(staged.starts_with(archive)) << staged;
    // xcopy is started itself: no command interpreter reads the paths.
    EXPECT_EQ(w.shell().started[1], (std::vector<std::string>{"xcopy", root + "\\处理结果\\*", cab, "/I", "/S", "/Y"}));
    EXPECT_TRUE(cab.starts_with("D:\\a'b%PATH%\\O'Brien’s 100%店 ^& 2024-03-05 盘点.cab")) << cab;
    for (const auto& argv : w.shell().started) EXPECT_NE(argv[0], "cmd");
    // The line Windows gets (and stocktake-cli prints): the C runtime's quoting, nothing for cmd.
    EXPECT_EQ(files::windows_command_line(w.shell().started[1]),
              "xcopy \"" + root + "\\处理结果\\*\" \"" + cab + "\" /I /S /Y");
    EXPECT_TRUE(w.fs().folder_exists("D:\\a'b%PATH%"));
}

// The folder part of -Path stands only for the results folder of its own store, whatever wildcard
// characters the store's name holds.
TEST(Button7, ThePowerShellPathMatchesOnlyItsOwnResultsFolder) {
    // The names are chosen to catch each other if a character goes unescaped: 店[12] would match 店1
    // and 店2, 店* and 店? would match 店1, 店`1 would match 店1, and 店[a-z] would match 店x and 店b.
    const std::vector<std::string> stores = {"店1",   "店2",   "店12",  "店x",   "店",         "店`1",
                                             "店[1]", "店[12]", "店[!1]", "店*",   "店?",        "O'Brien[x]",
                                             "O'Brienx", "店[a-z]", "店b", "店]1["};
    const auto entry_of = [](const std::string& store) {
        return "D:\\" + store + " 2024-03-05 盘点\\处理结果\\电子货架表.xlsx";
    };
    for (const std::string& store : stores) {
        const packaging::Command command =
            packaging::powershell_command("D:\\" + store + " 2024-03-05 盘点\\处理结果", "D:\\盘点打包\\a.zip");
        const std::vector<std::string> strings = quoted_strings(command.argv.at(2));
        ASSERT_EQ(strings.size(), 2u) << command.argv.at(2);
        // The star at the end must remain a wildcard, since it stands for the folder's contents;
        // only the part before it is escaped.
        EXPECT_TRUE(strings[0].ends_with("\\处理结果\\*")) << strings[0];
        // Each pattern is held against each store's folder, its own included, so escaping that
        // matches too little fails just as one that matches too much.
        for (const std::string& other : stores)
            EXPECT_EQ(wildcard_matches(utf32(strings[0]), utf32(entry_of(other))), other == store)
                << "-Path " << strings[0] << " and the folder of " << other;
    }
}

TEST(Button7, PowerShellQuotingAndTheCabinetsName) {
    // Within single quotes PowerShell expands nothing, so $( ), a backtick and % pass through
    // unchanged and just the quotes are doubled. An empty text still gives a pair of quotes.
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
        // Two ways to have no workspace: here the context still names a folder that is gone, while
        // in the other case the folder exists but the context is empty. A guard that looks at one
        // of these alone fails the other case.
        if (removed) w.fs().delete_folder(w.root());
        else w.context() = {};
        steps::打包盘点文件(w.env());
        ASSERT_EQ(w.op().events().size(), 1u);
        // Checked on the event itself, because the trace prints [] for a missing title and for an
        // empty one alike.
        EXPECT_EQ(w.op().events()[0].title, std::nullopt);  // the application's own title
        EXPECT_EQ(answered_trace(w.op())[0], "message 48 ok [] 请先执行第一步生成盘点文件夹！ -> ok");
    }
}

// A person whose input box fails.
class FailingPerson : public step_test::ScriptedStaff {
public:
    // Throws before anything is recorded, so the trace of such a run has no input line and starts
    // with the error message.
    std::optional<std::string> input(const std::string&, const std::string&, const std::string&) override {
        throw std::runtime_error("input box broke");
    }
};

TEST(Button7, AnErrorIsReportedAndNeverFollowedBySuccess) {
    PackWorkspace w;
    FailingPerson person;
    steps::StepEnv env = w.env();
    // The workspace's own environment with the operator alone exchanged. The step talks to person,
    // so the trace is read from there and not from w.op().
    steps::StepEnv failing{env.context, person, env.files, env.clock, env.printer, env.shell, env.timer};
    steps::打包盘点文件(failing);
    const std::vector<std::string> seen = answered_trace(person);
    ASSERT_EQ(seen.size(), 2u);
    // rfind() with position 0 tests the beginning of the line only; what follows the prefix is
    // left open.
    EXPECT_EQ(seen[0].rfind("message 16 ok [错误] 错误：", 0), 0u) << seen[0];
    EXPECT_EQ(seen[0].find("input box broke"), std::string::npos) << "no English text";
    EXPECT_EQ(seen[1], "status red 打包失败");
}

TEST(Button7, YesToOpenTheFolderShowsTheResultInItsFolder) {
    const struct {
        const char* name;
        bool files;          // in the results folder, for our own writer; else the backup is the result
        std::string result;  // as the message names it
    } cases[] = {
        {"the archive", true, "D:\\盘点打包\\星河机场店 2024-03-05 盘点.zip"},
        {"the backup folder", false, "D:\\盘点备份\\星河机场店 2024-03-05 盘点_20250924_071354\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PackWorkspace w;
        if (c.files) w.put(w.results() + "\\电子货架表.xlsx", "x");
        else w.put(w.results() + "\\sub\\x.txt", "x");
        w.fs().create_folder("D:\\盘点备份");
        w.op().add_answer("text:D:\\盘点打包\\");
        // The backup run asks one question more, the choice after the copy, and its answer has to
        // come before the one about opening the folder.
        if (!c.files) w.op().add_answer("no");  // keep the backup folder
        w.op().add_answer("yes");
        steps::打包盘点文件(w.env());
        // The extra question also moves the status line: input, success, status for the archive,
        // but input, choice, success, status for the backup.
        EXPECT_EQ(answered_trace(w.op()).at(c.files ? 2 : 3), "status green 打包完成：" + c.result);
        std::string shown = c.result;
        // The message names the backup folder with a closing backslash, but the shell is handed
        // the folder's path without it.
        if (shown.ends_with("\\")) shown.pop_back();
        EXPECT_EQ(w.shell().revealed, (std::vector<fs::path>{w.real(shown)}));
    }
}

// A shell that cannot show a folder.
class FailingShell : public steps::RecordingShell {
public:
    // The error that a missing item would give, with a Chinese text that the step passes on to the
    // person.
    void reveal(const std::filesystem::path& item) override { throw files::FileError(53, "文件未找到：" + files::utf8_of(item)); }
};

TEST(Button7, AFolderThatWillNotOpenLeavesThePackingReportedAsDone) {
    PackWorkspace w;
    FailingShell shell;
    w.op().add_answer("text:D:\\盘点打包\\");
    w.op().add_answer("yes");  // open the folder: fails
    w.put(w.results() + "\\x.txt", "x");
    steps::StepEnv env = w.env();
    steps::StepEnv failing{env.context, env.op, env.files, env.clock, env.printer, shell, env.timer};
    steps::打包盘点文件(failing);
    const std::vector<std::string> seen = answered_trace(w.op());
    // Input, success, status, the question, then the error about the folder. The success and its
    // status come before the folder is opened, and the failure adds a message without taking them
    // back.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[1].rfind("message 64 ok [成功] 打包完成！", 0), 0u);
    EXPECT_EQ(seen[4].rfind("message 16 ok [错误] 错误：文件未找到", 0), 0u) << seen[4];
    for (const std::string& line : seen) EXPECT_NE(line, "status red 打包失败");
}

// A full disk: every method fails, and what was there before stays as it was: the older archive,
// and no backup folder that could pass for a whole one.
TEST(Button7, AFullDiskLeavesTheOlderArchiveAndNoPartialBackup) {
    PackWorkspace w;
    w.put(w.archive(), "an archive from an earlier run");
    w.put(w.results() + "\\1、店铺初盘-复查打印表.xls", binary(5000));
    w.put(w.results() + "\\2、复盘单导入做单货号.txt", "6901234567890\r\n");
    w.put(w.results() + "\\预盘单仓库总和\\预盘单仓库总和.xls", binary(3000));
    w.fs().create_folder("D:\\盘点备份");
    // Made after the files above were put in place through the ordinary file system. It works on
    // the same drives, so w.fs() can look at what the step left there.
    const test_support::SmallDisk disk(w.fs().drives(), 200);  // room for a part of the copy only
    w.op().add_answer("text:D:\\盘点打包\\");
    const steps::StepEnv env = w.env();
    steps::打包盘点文件(steps::StepEnv{env.context, env.op, disk, env.clock, env.printer, env.shell, env.timer});
    // No choice appears between the two lines: a backup that could not be copied whole is not
    // offered to the person.
    EXPECT_EQ(answered_trace(w.op()), (std::vector<std::string>{kSaveInput + "D:\\盘点打包\\", kPackingFailed}));
    EXPECT_EQ(w.bytes(w.archive()), "an archive from an earlier run");
    EXPECT_EQ(names_in(w, "D:\\盘点打包"), (std::vector<std::string>{w.context().盘点文件夹名 + ".zip"}));
    EXPECT_EQ(names_in(w, "D:\\盘点备份"), std::vector<std::string>{});
}

// Our own temporary files are never packed: half a table that a killed save left in the results
// folder, and the half archive of a killed run (when the save folder is the results folder). Those
// of runs that are gone leave the save folder before the archive is written.
TEST(Button7, OurOwnTemporaryFilesAreNeverPacked) {
    PackWorkspace w;
    // The form our temporary names take: the target's name, .stocktake- with two numbers, and
    // .tmp, or .tmp.zip for the archive that Compress-Archive writes.
    const std::string half_table = "1、店铺初盘-复查打印表.xls.stocktake-4000000000-3.tmp";
    const std::string half_archive = w.context().盘点文件夹名 + ".zip.stocktake-4000000000-0.tmp.zip";
    w.put(w.results() + "\\电子货架表.xlsx", "shelf table");
    w.put(w.results() + "\\" + half_table, "half a table");
    w.put(w.results() + "\\" + half_archive, "half an archive");
    // Both endings lie in the save folder, the .tmp.zip here and the plain .tmp below, and the
    // listing at the end must show neither.
    w.put("D:\\盘点打包\\" + half_archive, "half an archive");
    w.put("D:\\盘点打包\\" + w.context().盘点文件夹名 + ".zip.stocktake-4000000000-1.tmp", "half an archive");
    w.op().add_answer("text:D:\\盘点打包\\");
    w.op().add_answer("no");
    steps::打包盘点文件(w.env());
    const std::vector<Read> entries = read_archive(w.bytes(w.archive()));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "电子货架表.xlsx");
    EXPECT_EQ(names_in(w, "D:\\盘点打包"), (std::vector<std::string>{w.context().盘点文件夹名 + ".zip"}));
}

TEST(Button7, ATimedWaitLetsTheWindowTurnAndEndsEarlyOnceTheProgramHasEnded) {
    PackWorkspace w;
    packaging::timed_wait(w.env(), 5);
    EXPECT_GE(w.elapsed(), std::chrono::seconds(5));
    EXPECT_LT(w.elapsed(), std::chrono::milliseconds(5100));
    EXPECT_GE(w.op().turns, 200);
    // elapsed() hands out the clock itself, so this sets it back to zero; the bounds below then
    // measure the second wait alone.
    w.elapsed() = {};
    w.op().turns = 0;
    // The program counts as ended after one second of the same simulated clock. The wait must
    // notice this within another 100 ms instead of using up its five seconds, and still give the
    // window its turns until then.
    packaging::timed_wait(w.env(), 5, [&] { return w.elapsed() >= std::chrono::seconds(1); });
    EXPECT_LT(w.elapsed(), std::chrono::milliseconds(1100));
    EXPECT_GE(w.op().turns, 50);
}

}  // namespace
