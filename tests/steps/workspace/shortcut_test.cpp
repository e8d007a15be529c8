// The desktop shortcut: offered after button 1, written as a real .lnk that another reader
// (liblnk's lnkinfo) reads back, replaced on a second run, and reported when it fails.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "outside/files/native_path.h"
#include "tests/support/checkers.h"
#include "tests/support/commands.h"
#include "workspace_desk.h"

namespace {

using namespace workspace_test;
using steps::Buttons;
using steps::Event;
using steps::Icon;

// Answers "yes" to the shortcut question of button 1 and checks both what the operator sees and
// the link file on the temporary desktop. The link is examined in three ways: through lnkinfo
// where it is installed, through single header bytes, and through the callback that receives the
// path of a saved link. The later tests repeat the click on the same day and take the desktop
// away, which must not make button 1 itself fail.
const std::string kName = "星河机场店 2024-03-05 盘点";
const std::string kRoot = "D:\\" + kName;
const std::string kSaved = "快捷方式已成功创建到桌面！\r\n点击即可直接打开文件夹。";

// Binary mode matters: on Windows, text mode would alter line-end bytes and could stop early in a
// link file.
std::string bytes_of(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The "yes" goes to the end of the queue, so answers to earlier questions have to be added before
// this call.
void click_1_with_shortcut(Desk& d) {
    d.answer("yes");
    d.click();
}

TEST(Shortcut, YesShowsItsMessageBeforeTheInstructionAndWritesTheLink) {
    Desk d;
    click_1_with_shortcut(d);
    const std::vector<Event> events = d.events();
    // Green status, shortcut question, saved message and instruction, in that order.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[1], question("创建快捷方式", "文件夹创建成功！是否在桌面创建快捷方式？", "yes"));
    EXPECT_EQ(events[2], message("成功", Icon::Information, Buttons::Ok, kSaved, "ok"));
    EXPECT_EQ(events[3].title, "创建成功");
    const fs::path lnk = d.desktop / u8(kName + ".lnk");
    EXPECT_EQ(d.shortcuts, std::vector<std::string>{files::utf8_of(lnk)});
    EXPECT_TRUE(fs::is_regular_file(lnk));
}

TEST(Shortcut, LnkinfoReadsTargetWorkingFolderDescriptionAndIcon) {
    if (test_support::program_missing("lnkinfo")) GTEST_SKIP() << "lnkinfo (liblnk-utils) is not installed";
    Desk d;
    click_1_with_shortcut(d);
    // Error output is merged in, so a failed lnkinfo run shows its reason in the assertion text.
    const std::string info = test_support::run_command("lnkinfo " + test_support::quoted(d.desktop / u8(kName + ".lnk")) + " 2>&1").out;
    // The tabs are those lnkinfo prints between label and value, and must match exactly.
    for (const std::string& line :
         {"Local path\t\t\t: " + kRoot, "Working directory\t\t: " + kRoot,
          "Description\t\t\t: " + kName + " - 盘点文件夹", std::string("Icon location\t\t\t: shell32.dll"),
          std::string("Icon index\t\t\t: 4"), std::string("Is directory (FILE_ATTRIBUTE_DIRECTORY)")})
        EXPECT_NE(info.find(line), std::string::npos) << line << "\n" << info;
}

// lnkinfo 20181227 prints 0 for every link's window state, so the header field is read here
// ([MS-SHLLINK] 2.1: ShowCommand at offset 60).
TEST(Shortcut, OpensInANormalWindow) {
    Desk d;
    click_1_with_shortcut(d);
    const std::string b = bytes_of(d.desktop / u8(kName + ".lnk"));
    // 76 bytes is the fixed size of a link header; a shorter file would make the substr below
    // meaningless or throw.
    ASSERT_GE(b.size(), 76u);
    // The value 1, a normal window, stored with its low byte first. The length is given because
    // the literal would otherwise end at its first zero byte.
    EXPECT_EQ(b.substr(60, 4), std::string("\x01\x00\x00\x00", 4));
}

TEST(Shortcut, SecondRunTheSameDayRewritesTheOneShortcut) {
    Desk d;
    click_1_with_shortcut(d);
    const fs::path lnk = d.desktop / u8(kName + ".lnk");
    std::ofstream(lnk, std::ios::trunc) << "stale";
    // Empties the event log, so that the count below covers the second click only.
    d.events();
    d.answer("yes");  // overwrite
    click_1_with_shortcut(d);
    const std::vector<Event> events = d.events();
    // The overwrite question now comes first, which moves the saved message from index 2 to 3.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[3], message("成功", Icon::Information, Buttons::Ok, kSaved, "ok"));
    EXPECT_EQ(std::distance(fs::directory_iterator(d.desktop), fs::directory_iterator()), 1);
    // The first four bytes hold the header size, 0x4c or 76, so the stale text is gone and a link
    // stands in its place.
    EXPECT_EQ(bytes_of(lnk).substr(0, 4), std::string("\x4c\x00\x00\x00", 4));
}

TEST(Shortcut, MissingDesktopIsReportedAndButton1StillSucceeds) {
    Desk d;
    // The desk has created the desktop folder, so it is removed before the click to make the save
    // fail.
    fs::remove_all(d.desktop);
    click_1_with_shortcut(d);
    const std::vector<Event> events = d.events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0], status("成功生成文件夹: " + kRoot, steps::StatusColour::Green));
    // The file service's own description, in Chinese, naming the link it could not save.
#ifdef _WIN32
    const std::string shown = files::join(files::utf8_of(fs::absolute(d.desktop)), kName + ".lnk");
#else
    const std::string shown = "C:\\" + kName + ".lnk";  // the desktop lies on no drive: C: of its own
#endif
    EXPECT_EQ(events[2], message("错误", Icon::Error, Buttons::Ok,
                                 "创建快捷方式失败：\r\n错误: 路径未找到：" + shown + "\r\n请尝试以管理员身份运行程序。", "ok"));
    EXPECT_EQ(events[3].title, "创建成功");
    EXPECT_EQ(d.context.盘点根路径, kRoot);
    // The callback hears only of links that were really saved.
    EXPECT_TRUE(d.shortcuts.empty());
}

}  // namespace
