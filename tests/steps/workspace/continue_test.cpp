// Button 1 taking up an earlier workspace of the store: today's after the overwrite question is
// refused, yesterday's before today's is made; what it makes, keeps and says, and what it never
// offers.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "workspace_desk.h"

namespace {

using namespace workspace_test;

// Clicks button 1 with earlier workspace folders already on the temporary drive and checks the
// questions asked, the resulting context and the folders kept. Most scenarios are rows of one
// table: a row prepares the drive, queues the answers and states the expected events, and a single
// test body plays it. Answers are used up in the order asked, so a row has to list them in that
// order, including the one for the shortcut question whenever a new tree is made. Two separate
// tests cover a failing continuation and the window title.
const std::string kToday = "星河机场店 2024-03-05 盘点";
const std::string kYesterday = "星河机场店 2024-03-04 盘点";
const std::string kTwoDaysAgo = "星河机场店 2024-03-03 盘点";
const std::string kExport = "系统导出/预盘单/导出1.xls";
// Serves both to build the earlier trees and to check that the resulting workspace is complete.
const std::vector<std::string> kSubfolders = {"系统导出", "系统导出/预盘单", "系统导出/存货盘点单",
                                              "处理结果", "处理结果/预盘单仓库总和", "处理结果/存货盘点单总和"};

// An earlier workspace with an export in it; `leave_out` are subfolders it lacks (and the export
// with them).
void earlier_workspace(Desk& d, const std::string& name, const std::vector<std::string>& leave_out = {}) {
    // Names are matched exactly, and create_directories also makes missing parents. To lack 处理结果,
    // a case must therefore leave out its two subfolders as well, or they would bring it back.
    for (const std::string& sub : kSubfolders)
        if (std::find(leave_out.begin(), leave_out.end(), sub) == leave_out.end())
            fs::create_directories(d.workspace(name) / u8(sub));
    // Without its folder the export could not be written, so it is left out too.
    if (fs::is_directory(d.workspace(name) / u8("系统导出/预盘单")))
        std::ofstream(d.workspace(name) / u8(kExport)) << "export";
}

Event overwrite(const std::string& answer) { return question("确认覆盖", "文件夹已存在，是否覆盖？", answer); }
Event continue_today(const std::string& answer) { return question("继续盘点", "是否继续使用该文件夹？", answer); }
Event offer_yesterday(const std::string& name, const std::string& answer) {
    return question("继续盘点", "找到昨天的盘点文件夹：\r\nD:\\" + name + "\r\n是否继续使用？", answer);
}
Event continued(const std::string& name) { return status("继续使用文件夹: D:\\" + name, StatusColour::Green); }
// Includes the shortcut question answered "no", so a case that expects these events needs a final
// "no" among its answers.
std::vector<Event> made(const std::string& name) { return made_events("D:\\" + name); }
std::vector<Event> then(std::vector<Event> first, const std::vector<Event>& rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

// One row of the table below. The clock comes last and has a default, so only the cases about
// month and year ends set it.
struct Case {
    const char* name;
    std::function<void(Desk&)> before;  // the folders on drive D: before the click
    std::vector<std::string> answers;
    std::vector<Event> events;
    std::string workspace;            // the folder the context names afterwards; "" for none
    std::vector<std::string> exports;  // workspaces whose export is still there afterwards
    // Half past one at night, when the stocktake begun the evening before already carries
    // yesterday's date.
    steps::LocalTime now{2024, 3, 5, 1, 30, 0};
};

class Continue : public testing::TestWithParam<Case> {};

TEST_P(Continue, AsksWhatTheFoldersOfTheDriveCallForAndLeavesTheRightWorkspace) {
    const Case& c = GetParam();
    Desk d;
    // The step takes today and yesterday from this clock, so it has to be set before the click.
    d.now = c.now;
    c.before(d);
    for (const std::string& a : c.answers) d.answer(a);
    d.click();
    EXPECT_EQ(d.events(), c.events);
    // An empty name means that no workspace was chosen, and the context must then still be blank.
    EXPECT_EQ(d.context.盘点文件夹名, c.workspace);
    if (!c.workspace.empty()) {
        EXPECT_EQ(d.context.当前门店名, "星河机场店");
        EXPECT_EQ(d.context.盘点根路径, "D:\\" + c.workspace);
        // All six are expected even where the earlier tree lacked some, so continuing has to fill
        // the gaps.
        for (const std::string& sub : kSubfolders) EXPECT_TRUE(fs::is_directory(d.workspace(c.workspace) / u8(sub))) << sub;
    }
    // Only exports that must survive are listed; a case that leaves one out, such as
    // TodayOverwritten, says nothing about it.
    for (const std::string& name : c.exports) EXPECT_TRUE(fs::is_regular_file(d.workspace(name) / u8(kExport))) << name;
}

// Where a new tree is made, the last "no" answers the shortcut question: {"yes", "no"} overwrites
// today's folder and then declines the shortcut. Continuing an earlier folder asks no such
// question. The final lambda makes the case name part of the test name, so names must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Button1, Continue,
    testing::Values(
        Case{"TodayOverwritten", [](Desk& d) { earlier_workspace(d, kToday); }, {"yes", "no"},
             then({overwrite("yes")}, made(kToday)), kToday, {}},
        Case{"TodayContinued", [](Desk& d) { earlier_workspace(d, kToday); }, {"no", "yes"},
             {overwrite("no"), continue_today("yes"), continued(kToday)}, kToday, {kToday}},
        Case{"TodayNeitherOverwrittenNorContinued", [](Desk& d) { earlier_workspace(d, kToday); }, {"no", "no"},
             {overwrite("no"), continue_today("no")}, "", {kToday}},
        Case{"YesterdayContinued", [](Desk& d) { earlier_workspace(d, kYesterday); }, {"yes"},
             {offer_yesterday(kYesterday, "yes"), continued(kYesterday)}, kYesterday, {kYesterday}},
        Case{"YesterdayRefusedMakesToday", [](Desk& d) { earlier_workspace(d, kYesterday); }, {"no", "no"},
             then({offer_yesterday(kYesterday, "no")}, made(kToday)), kToday, {kYesterday}},
        Case{"TodayAndYesterdayOnlyTodayIsAsked",
             [](Desk& d) {
                 // With both folders present, refusing the overwrite leads to the question about
                 // today's folder, and yesterday's is not mentioned.
                 earlier_workspace(d, kToday);
                 earlier_workspace(d, kYesterday);
             },
             {"no", "yes"}, {overwrite("no"), continue_today("yes"), continued(kToday)}, kToday, {kToday, kYesterday}},
        Case{"TwoDaysAgoIsNotOffered", [](Desk& d) { earlier_workspace(d, kTwoDaysAgo); }, {"no"}, made(kToday), kToday,
             {kTwoDaysAgo}},
        Case{"AnotherStoresYesterdayIsNotOffered", [](Desk& d) { earlier_workspace(d, "银沙湾店 2024-03-04 盘点"); },
             {"no"}, made(kToday), kToday, {"银沙湾店 2024-03-04 盘点"}},
        Case{"MissingSubfoldersAreMadeAndTheRestKept",
             [](Desk& d) { earlier_workspace(d, kYesterday, {"处理结果", "处理结果/预盘单仓库总和", "处理结果/存货盘点单总和", "系统导出/存货盘点单"}); },
             {"yes"}, {offer_yesterday(kYesterday, "yes"), continued(kYesterday)}, kYesterday, {kYesterday}},
        Case{"AFileNamedLikeYesterdaysFolderIsNotOffered",
             [](Desk& d) { std::ofstream(d.workspace(kYesterday)) << "not a folder"; }, {"no"}, made(kToday), kToday, {}},
        // Yesterday by the step's clock, across the end of a month in a leap year and of a year.
        Case{"YesterdayIsTheLastDayOfFebruary",
             [](Desk& d) { earlier_workspace(d, "星河机场店 2024-02-29 盘点"); }, {"yes"},
             {offer_yesterday("星河机场店 2024-02-29 盘点", "yes"), continued("星河机场店 2024-02-29 盘点")},
             "星河机场店 2024-02-29 盘点", {}, {2024, 3, 1, 0, 5, 0}},
        Case{"YesterdayIsNewYearsEve",
             [](Desk& d) { earlier_workspace(d, "星河机场店 2024-12-31 盘点"); }, {"yes"},
             {offer_yesterday("星河机场店 2024-12-31 盘点", "yes"), continued("星河机场店 2024-12-31 盘点")},
             "星河机场店 2024-12-31 盘点", {}, {2025, 1, 1, 2, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// A file where a folder of the continued tree should be: the error report, the file untouched,
// the context as it was.
TEST(Button1, AFileWhereAContinuedSubfolderShouldBeGivesTheErrorReport) {
    Desk d;
    // The subfolder is left out so that the next line can put a file under its name.
    earlier_workspace(d, kToday, {"处理结果/预盘单仓库总和"});
    std::ofstream(d.workspace(kToday) / u8("处理结果/预盘单仓库总和")) << "not a folder";
    d.answer("no");
    d.answer("yes");
    d.click();
    const std::vector<Event> events = d.events();
    // Overwrite question, continue question, error message and red status; the indexes below rely
    // on all four.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[1], continue_today("yes"));
    EXPECT_EQ(events[2].title, "错误");
    EXPECT_EQ(events[2].icon, Icon::Error);
    // Only the beginning and the folder's name are fixed, as the rest of the text comes from the
    // failure itself.
    EXPECT_TRUE(events[2].text.starts_with("发生错误: ")) << events[2].text;
    EXPECT_NE(events[2].text.find("预盘单仓库总和"), std::string::npos) << events[2].text;
    EXPECT_EQ(events[3], status("创建文件夹失败", StatusColour::Red));
    // The context may be filled only once the tree is complete, or the later buttons would work in
    // a broken workspace.
    EXPECT_TRUE(d.context.盘点根路径.empty());
    EXPECT_TRUE(fs::is_regular_file(d.workspace(kToday) / u8("处理结果/预盘单仓库总和")));
    EXPECT_TRUE(fs::is_regular_file(d.workspace(kToday) / u8(kExport)));
}

TEST(WindowTitle, ShowsTheWorkspaceFolderOnceOneIsSet) {
    steps::StocktakeContext context;
    EXPECT_EQ(steps::window_title("盘点软件", context), "盘点软件");
    // The title takes the folder name, not the full path; with the blank context above, the
    // separator is missing too.
    context = {kYesterday, "星河机场店", "D:\\" + kYesterday};
    EXPECT_EQ(steps::window_title("盘点软件", context), "盘点软件 - " + kYesterday);
}

}  // namespace
