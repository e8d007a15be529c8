// stocktake-cli run as a program: button 1 in a temporary drive folder, its JSON lines one by one,
// the tree on disk, the shortcut, and the exit statuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/steps/common/stocktake_cli.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

struct CliRun {
    int status = -1;
    std::vector<std::string> lines;
};

// Goes through a u8string so that the bytes are taken as UTF-8 whatever the platform's narrow
// encoding is.
fs::path u8(const std::string& s) { return fs::path(std::u8string(s.begin(), s.end())); }

// Gives each test an empty drive folder and desktop under a temporary root. root_ has to be
// declared before drive_ and desktop_, whose initialisers use its path.
class CliEndToEnd : public testing::Test {
protected:
    // Removing the folders before making them lets a test call this again in mid-course for a
    // fresh drive.
    void SetUp() override {
        if (step_test::stocktake_cli_missing()) GTEST_SKIP() << "stocktake-cli is not built";
        for (const fs::path& folder : {drive_, desktop_}) {
            fs::remove_all(folder);
            fs::create_directories(folder);
        }
    }
    // The operator's answers and the clicks, as stocktake-cli's arguments after its places and clock;
    // standard output only, or with standard error after it when `errors`.
    CliRun run_cli(const std::string& script, bool errors = false) const {
        // The fixed clock supplies the date 2024-03-05 in the expected names. Standard error is
        // dropped unless asked for, so that the lines hold nothing but events.
        const test_support::Outcome r = test_support::run_command(step_test::cli_command(
            drive_, desktop_, "2024-03-05 08:30:00", {}, script + (errors ? " 2>&1" : " 2>/dev/null")));
        return {r.status, test_support::lines_of(r.out)};
    }
    test_support::TempFolder root_{"stocktake-app-cli"};
    fs::path drive_ = root_.path() / "D";
    fs::path desktop_ = root_.path() / "desktop";
};

TEST_F(CliEndToEnd, Button1ForACustomStorePrintsEveryEventAndMakesTheTree) {
    // The name is typed with a blank on each side and expected without them. The select 4 has to
    // come first: it picks the custom-store entry, without which typing into the box is a usage
    // error. The one yes answers the shortcut question.
    const CliRun r = run_cli("--answer yes select 4 custom ' 测试店 ' click 1");
    ASSERT_EQ(r.status, 0);
    // The shortcut event carries the real path on the temporary desktop, while the other events
    // speak of D:\.
    const std::string lnk = (desktop_ / u8("测试店 2024-03-05 盘点.lnk")).string();
    const std::vector<std::string> expected = {
        R"({"event":"status","text":"请选择门店并点击生成按钮","colour":"blue"})",
        R"({"event":"status","text":"成功生成文件夹: D:\\测试店 2024-03-05 盘点","colour":"green"})",
        R"({"event":"message","title":"创建快捷方式","icon":32,"buttons":"yesno","text":"文件夹创建成功！是否在桌面创建快捷方式？","answer":"yes"})",
        R"({"event":"shortcut","path":")" + lnk + R"("})",
        R"({"event":"message","title":"成功","icon":64,"buttons":"ok","text":"快捷方式已成功创建到桌面！\r\n点击即可直接打开文件夹。","answer":"ok"})",
        R"({"event":"message","title":"创建成功","icon":64,"buttons":"ok","text":"文件夹已成功创建在D盘！\r\n\r\n路径: D:\\测试店 2024-03-05 盘点\r\n\r\n【操作指引】\r\n1. 打开思迅-E店通软件\r\n2. 进入：仓库 → 盘点业务 → 预盘单\r\n3. 将所有预盘单导出到：\r\nD:\\测试店 2024-03-05 盘点\\系统导出\\预盘单\\\r\n\r\n导出完成后点击\"预盘单合并处理\"按钮","answer":"ok"})",
        R"({"event":"title","text":"晨溪优选-E店通盘点软件v1.0 - 测试店 2024-03-05 盘点"})",
    };
    // Comparing whole vectors pins the order too: the shortcut is reported before its success box,
    // and the title changes after the last box.
    EXPECT_EQ(r.lines, expected);

    std::vector<std::string> tree;
    for (const auto& e : fs::recursive_directory_iterator(drive_)) {
        std::u8string rel = fs::relative(e.path(), drive_).generic_u8string();
        tree.emplace_back(rel.begin(), rel.end());
    }
    // A directory iterator promises no order, so both sides are compared sorted by bytes; a folder
    // thus comes directly before its own contents.
    std::sort(tree.begin(), tree.end());
    EXPECT_EQ(tree, (std::vector<std::string>{
                        "测试店 2024-03-05 盘点", "测试店 2024-03-05 盘点/处理结果",
                        "测试店 2024-03-05 盘点/处理结果/存货盘点单总和", "测试店 2024-03-05 盘点/处理结果/预盘单仓库总和",
                        "测试店 2024-03-05 盘点/系统导出", "测试店 2024-03-05 盘点/系统导出/存货盘点单",
                        "测试店 2024-03-05 盘点/系统导出/预盘单"}));
    EXPECT_TRUE(fs::is_regular_file(u8(lnk)));
}

// The next run of the program, after midnight by its clock, continues in yesterday's folder and
// shows it in the title; a third run the day after is offered nothing and makes its own.
TEST_F(CliEndToEnd, ALaterRunContinuesInYesterdaysFolderOnlyTheDayAfter) {
    ASSERT_EQ(run_cli("--answer no click 1").status, 0);
    // These options follow the ones run_cli puts in itself, so the runs below count on the later
    // --now replacing the 08:30 clock of 2024-03-05.
    const std::string next_day = "--drive 'D=" + drive_.string() + "' --desktop '" + desktop_.string() + "' ";
    // One yes is enough, since taking up a folder asks nothing about a shortcut.
    const CliRun r = run_cli(next_day + "--now '2024-03-06 01:30:00' --answer yes click 1");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.lines, (std::vector<std::string>{
                           R"({"event":"status","text":"请选择门店并点击生成按钮","colour":"blue"})",
                           R"({"event":"message","title":"继续盘点","icon":32,"buttons":"yesno","text":"找到昨天的盘点文件夹：\r\nD:\\星河机场店 2024-03-05 盘点\r\n是否继续使用？","answer":"yes"})",
                           R"({"event":"status","text":"继续使用文件夹: D:\\星河机场店 2024-03-05 盘点","colour":"green"})",
                           R"({"event":"title","text":"晨溪优选-E店通盘点软件v1.0 - 星河机场店 2024-03-05 盘点"})",
                       }));
    EXPECT_FALSE(fs::exists(drive_ / u8("星河机场店 2024-03-06 盘点")));

    // The day before 2024-03-07 is 2024-03-06, which has no folder, so the one of 2024-03-05 is
    // not offered and the no goes to the shortcut question. That leaves five lines: opening
    // status, green status, question, instructions and title.
    const CliRun later = run_cli(next_day + "--now '2024-03-07 09:00:00' --answer no click 1");
    ASSERT_EQ(later.status, 0);
    ASSERT_EQ(later.lines.size(), 5u);
    EXPECT_EQ(later.lines[1], R"({"event":"status","text":"成功生成文件夹: D:\\星河机场店 2024-03-07 盘点","colour":"green"})");
}

TEST_F(CliEndToEnd, AQuestionWithoutAnAnswerEndsWithStatus3AfterItsEvent) {
    const CliRun r = run_cli("click 1");
    EXPECT_EQ(r.status, 3);
    // Opening status, green status and the question; the run stops there, so neither the
    // instructions nor a title line follows.
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(r.lines[2],
              R"({"event":"message","title":"创建快捷方式","icon":32,"buttons":"yesno","text":"文件夹创建成功！是否在桌面创建快捷方式？","answer":null})");
}

TEST_F(CliEndToEnd, TheContextOfButton1CarriesOverToTheLaterButtonsOfTheSameRun) {
    // Spelled with JSON's escaped quotes, because it is searched for in the raw output lines.
    const std::string guard = "请先点击\\\"生成盘点文件夹\\\"按钮创建文件夹！";
    const CliRun before = run_cli("click 4");
    EXPECT_EQ(before.status, 0);
    ASSERT_EQ(before.lines.size(), 2u);
    EXPECT_NE(before.lines[1].find(guard), std::string::npos) << before.lines[1];
    // The no is for the shortcut question of button 1. Only the absence of the guard is checked;
    // how button 4 fares without exports does not matter here.
    const CliRun after = run_cli("--answer no click 1 click 4");
    for (const std::string& line : after.lines) EXPECT_EQ(line.find(guard), std::string::npos) << line;
}

TEST_F(CliEndToEnd, AnAnswerOfTheWrongKindForItsBoxIsAUsageErrorNamingTheBox) {
    const struct {
        const char* answers;
        const char* box;
    } cases[] = {
        {"--answer no --answer no", "input box 保存位置"},  // button 7's save folder wants a text
        {"--answer text:x", "question 创建快捷方式"},  // button 1's shortcut wants yes or no
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answers);
        // Without fresh folders the second case would find the first one's workspace, and button 1
        // would ask about overwriting instead of the shortcut.
        SetUp();
        const CliRun r = run_cli(std::string(c.answers) + " click 1 click 7", true);
        EXPECT_EQ(r.status, 2);
        ASSERT_FALSE(r.lines.empty());
        EXPECT_NE(r.lines.back().find(c.box), std::string::npos) << r.lines.back();
        // Standard error comes after standard output, so the last line is the complaint and the
        // one before it is the box's event, printed without an answer.
        EXPECT_NE(r.lines[r.lines.size() - 2].find(R"("answer":null)"), std::string::npos) << r.lines[r.lines.size() - 2];
    }
}

TEST_F(CliEndToEnd, TypingIntoTheHiddenCustomBoxIsAUsageError) {
    EXPECT_EQ(run_cli("custom 测试店 click 1").status, 2);
}

}  // namespace
