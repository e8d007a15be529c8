// Button 1: the store name, the drive check, the overwrite question, the tree, the context, the
// status line, the shortcut question and the instruction message, and its error report.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "workspace_desk.h"

namespace {

using namespace workspace_test;

// Sorted by UTF-8 bytes, as tree_of sorts what it finds: the two are compared as whole lists, so a
// missing folder, an extra entry or another order fails the test.
const std::vector<std::string> kTree = {"处理结果", "处理结果/存货盘点单总和", "处理结果/预盘单仓库总和",
                                        "系统导出", "系统导出/存货盘点单", "系统导出/预盘单"};

std::vector<std::string> tree_of(const fs::path& root) {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        // UTF-8 with forward slashes on every system; the char8_t bytes are then copied into a
        // plain string so that they compare with kTree.
        std::u8string rel = fs::relative(e.path(), root).generic_u8string();
        out.emplace_back(rel.begin(), rel.end());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// One way of choosing a store and the names it must lead to; name also becomes the test's suffix,
// so it may hold only letters, digits and underscores.
struct NameCase {
    const char* name;
    std::function<void(StoreControls&)> choose;
    std::string folder;  // 盘点文件夹名
    std::string store;   // 当前门店名
};

class StoreName : public testing::TestWithParam<NameCase> {};

TEST_P(StoreName, MakesTheDatedTreeAndSetsTheContext) {
    const NameCase& c = GetParam();
    Desk d;
    c.choose(d.store);
    d.answer("no");
    d.click();
    const std::string root = "D:\\" + c.folder;
    EXPECT_EQ(d.events(), made_events(root));
    // Stops here if the folder is missing, because tree_of would throw on it.
    ASSERT_TRUE(fs::is_directory(d.workspace(c.folder)));
    EXPECT_EQ(tree_of(d.workspace(c.folder)), kTree);
    EXPECT_EQ(d.context.盘点文件夹名, c.folder);
    EXPECT_EQ(d.context.当前门店名, c.store);
    EXPECT_EQ(d.context.盘点根路径, root);
}

// The folder name is the store name, a blank, the day and the suffix. So a typed trailing blank
// leaves two blanks before the date and an empty name leaves one in front of it, while the custom
// name loses its outer blanks first.
INSTANTIATE_TEST_SUITE_P(
    Button1, StoreName,
    testing::Values(
        NameCase{"ListEntry", [](auto&) {}, "星河机场店 2024-03-05 盘点", "星河机场店"},
        NameCase{"CustomNameIsTrimmed", [](auto& s) { s.choose_custom("  测试店 "); }, "测试店 2024-03-05 盘点",
                 "测试店"},
        NameCase{"TypedNameKeepsItsTrailingBlank", [](auto& s) { s.store = "星河机场店 "; },
                 "星河机场店  2024-03-05 盘点", "星河机场店 "},
        NameCase{"EmptyComboText", [](auto& s) { s.store = ""; }, " 2024-03-05 盘点", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Button1, EmptyCustomNameWarnsAndMovesTheFocusOnlyIntoAVisibleBox) {
    struct Case {
        const char* name;
        std::function<void(StoreControls&)> choose;
        int focus_moves;
    };
    // Both end in the same warning; with the text typed by hand the custom name box stays hidden,
    // so no focus move may be counted.
    for (const Case& c : {Case{"chosen, blank", [](auto& s) { s.choose_custom("   "); }, 1},
                          Case{"typed by hand", [](auto& s) { s.store = "自定义门店"; }, 0}}) {
        SCOPED_TRACE(c.name);
        Desk d;
        c.choose(d.store);
        d.click();
        EXPECT_EQ(d.events(), std::vector<Event>{message("输入错误", Icon::Warning, Buttons::Ok, "请输入自定义门店名称！", "ok")});
        EXPECT_EQ(d.store.focus_moves, c.focus_moves);
        EXPECT_EQ(fs::directory_iterator(d.drive), fs::directory_iterator());
        EXPECT_TRUE(d.context.盘点根路径.empty());
    }
}

// Three clicks for each answer: the first makes the workspace, the second moves the context to
// another store, and the third meets the first folder again. Without the second, the context would
// name 星河机场店 after either answer and could not show whether the third click changed it.
TEST(Button1, OverwriteQuestionNoLeavesEverythingYesMakesAnEmptyTree) {
    for (const std::string answer : {"no", "yes"}) {
        SCOPED_TRACE(answer);
        Desk d;
        d.answer("no");
        d.click();
        const fs::path root = d.workspace("星河机场店 2024-03-05 盘点");
        const fs::path export_file = root / u8("系统导出/预盘单/导出1.xls");
        std::ofstream(export_file) << "export";
        fs::permissions(export_file, fs::perms::owner_read);  // read-only files go too
        d.store.store = "银沙湾店";
        d.answer("no");
        d.click();  // the context now names another workspace
        d.store.store = "星河机场店";
        // Takes away the events of the first two clicks, so that the list compared below holds the
        // third click's alone.
        d.events();

        d.answer(answer);
        d.answer("no");  // no shortcut; after No, the folder is not continued either
        d.click();
        std::vector<Event> expected{question("确认覆盖", "文件夹已存在，是否覆盖？", answer)};
        if (answer == "yes")
            for (const Event& e : made_events("D:\\星河机场店 2024-03-05 盘点")) expected.push_back(e);
        else
            expected.push_back(question("继续盘点", "是否继续使用该文件夹？", "no"));
        EXPECT_EQ(d.events(), expected);
        EXPECT_EQ(fs::exists(export_file), answer == "no");
        EXPECT_EQ(d.context.当前门店名, answer == "yes" ? "星河机场店" : "银沙湾店");
    }
}

TEST(Button1, MissingDriveSaysSoAndMakesNothing) {
    Desk d(/*with_drive_d=*/false);
    d.click();
    EXPECT_EQ(d.events(), std::vector<Event>{message("错误", Icon::Error, Buttons::Ok, "D盘不存在，请检查！", "ok")});
    EXPECT_TRUE(d.context.盘点根路径.empty());
}

// The error report: the message, then the red status; the context keeps its previous value.
void expect_error_report(Desk& d, const std::string& description_part) {
    // Read once into a local, since reading takes the events away. The ASSERT below leaves only
    // this helper, so the caller's later checks still run.
    const std::vector<Event> events = d.events();
    ASSERT_EQ(events.size(), 2u);
    const Event& m = events[0];
    EXPECT_EQ(m.kind, Event::Kind::Message);
    EXPECT_EQ(m.title, "错误");
    EXPECT_EQ(m.icon, Icon::Error);
    EXPECT_EQ(m.buttons, Buttons::Ok);
    EXPECT_EQ(m.text.rfind("发生错误: ", 0), 0u) << m.text;
    // An empty description_part is found in every text, so it leaves the description unchecked.
    EXPECT_NE(m.text.find(description_part), std::string::npos) << m.text;
    EXPECT_TRUE(m.text.ends_with("\r\n请检查D盘写入权限。")) << m.text;
    EXPECT_EQ(events[1], status("创建文件夹失败", StatusColour::Red));
}

TEST(Button1, RefusesStoreNamesThatNoWindowsFolderNameCanHold) {
    // The last name is built from two literals because \x01 followed directly by b would be read
    // as the single character 0x1B.
    for (const std::string& bad : std::vector<std::string>{"星河/机场", "..\\外面", "a:b", "a*b", "a?b", "a\"b", "a<b", "a>b", "a|b", "a\tb",
                                  std::string("a\x01" "b")}) {
        SCOPED_TRACE(bad);
        Desk d;
        d.answer("no");
        d.click();  // a workspace to keep
        d.events();
        d.store.store = bad;
        d.click();
        expect_error_report(d, "门店名称");
        EXPECT_EQ(d.context.当前门店名, "星河机场店");
        EXPECT_EQ(std::distance(fs::directory_iterator(d.drive), fs::directory_iterator()), 1);
        // The folder above the drive is counted too, since ..\外面 could otherwise make a folder
        // beside the drive unnoticed.
        EXPECT_EQ(std::distance(fs::directory_iterator(d.tmp.path()), fs::directory_iterator()), 3);  // C, D, desktop
    }
}

// A drive on which no folder can be made: a read-only folder, or for root (whom no folder
// permission stops) the Linux kernel's /sys, where even root may not create folders.
fs::path unwritable_folder(const fs::path& scratch) {
    fs::create_directories(scratch);
    fs::permissions(scratch, fs::perms::owner_read | fs::perms::owner_exec);
    std::error_code ec;
    // Tries it out, since the permission bits alone do not prove a refusal; an empty result means
    // neither place refused, and the caller skips.
    if (!fs::create_directory(scratch / "probe", ec)) return scratch;
    if (fs::is_directory("/sys") && !fs::create_directory("/sys/stocktake-probe", ec)) return "/sys";
    return {};
}

TEST(Button1, UnwritableDriveGivesTheErrorReport) {
    TempFolder scratch;
    const fs::path drive = unwritable_folder(scratch.path() / "ro");
    if (drive.empty()) GTEST_SKIP() << "no folder here refuses new folders";
    Desk d(true, drive);
    d.click();
    expect_error_report(d, "");
    EXPECT_TRUE(d.context.盘点根路径.empty());
}

TEST(Button1, AFileBearingTheRootFoldersNameGivesTheErrorReport) {
    Desk d;
    std::ofstream(d.workspace("星河机场店 2024-03-05 盘点")) << "not a folder";
    d.click();
    // Exactly two events are allowed, so a file of that name must not bring up the overwrite
    // question.
    expect_error_report(d, "");
    EXPECT_TRUE(d.context.盘点根路径.empty());
}

TEST(Button1, NextDayMakesASecondFolderAndLeavesTheFirst) {
    Desk d;
    d.answer("no");
    d.click();
    // The store stays the same, so the date alone makes the folder name new.
    d.now = {2024, 3, 6, 9, 0, 0};
    d.answer("no");  // yesterday's folder is not continued
    d.answer("no");
    d.click();
    EXPECT_TRUE(fs::is_directory(d.workspace("星河机场店 2024-03-05 盘点")));
    EXPECT_EQ(tree_of(d.workspace("星河机场店 2024-03-06 盘点")), kTree);
    EXPECT_EQ(d.context.盘点根路径, "D:\\星河机场店 2024-03-06 盘点");
}

}  // namespace
