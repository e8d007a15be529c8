// The window's behaviour through its handlers: the fresh start, the store choice and the custom
// box, and the guards of buttons 2 to 7.
#include <gtest/gtest.h>

#include <functional>

#include "desk.h"

namespace {

using namespace apptest;
using app::BoxBackground;

// Buttons 2 to 6 are held to this exact text. Its first 12 bytes, the four characters 请先点击 at
// three UTF-8 bytes each, also serve below to recognise the guard in any event line.
const std::string kGuardText = "请先点击\"生成盘点文件夹\"按钮创建文件夹！";
const std::string kPackageGuardText = "请先执行第一步生成盘点文件夹！";

// The window is built by hand and op records from its construction on, so the events read later
// are all that the constructor and load() reported.
TEST(WindowLoad, FreshStartShowsTheFirstStoreTheBlueReadyTextAndTwoLineCaptions) {
    TempFolder tmp;
    files::FileSystem files(desk_drives(tmp.path(), true));
    steps::ScriptedOperator op;
    steps::RecordingPrinter printer;
    steps::RecordingShell shell;
    app::PlainWindow w(op, files, printer, shell, steps::system_clock());
    w.load();

    EXPECT_EQ(w.form.store_list, (std::vector<std::string>{"星河机场店", "银沙湾店", "云川国际到达店",
                                                           "云川国内出发店", "自定义门店"}));
    EXPECT_EQ(w.form.selected, 0);
    EXPECT_EQ(w.form.store, "星河机场店");
    EXPECT_FALSE(w.form.custom_visible);
    EXPECT_FALSE(w.form.custom_enabled);
    EXPECT_EQ(w.form.custom, "");  // the design text is cleared
    EXPECT_EQ(w.form.custom_background, BoxBackground::ButtonFace);
    std::vector<std::string> lines;
    for (const steps::Event& e : op.events()) lines.push_back(cli::event_line(e));
    // The whole list is compared, so a second status or a box at the start would fail as well as a
    // wrong text or colour.
    EXPECT_EQ(lines, std::vector<std::string>{status("请选择门店并点击生成按钮", "blue")});
    EXPECT_EQ(w.form.captions, (std::array<std::string, 7>{
                                   "1、生成盘点文件夹", "2、预盘单合并处理\r\n(导出文件到预盘单文件夹)",
                                   "3、生成电子货架表\r\n(导出文件到存货盘点单文件夹)", "4、盘点报表盘点差异处理",
                                   "5、盘点报表-复盘差异处理", "6、盘点结束店铺自查处理",
                                   "7、打包盘点文件\r\n(将结果文件打包)"}));
    // Until button 1 succeeds the context's texts stay empty; the guards of the later buttons rest
    // on this.
    const steps::StocktakeContext& c = w.stocktake.context();
    EXPECT_TRUE(c.盘点文件夹名.empty() && c.当前门店名.empty() && c.盘点根路径.empty());
}

// One sequence of user actions on a fresh window, and the form expected after it. `visible` stands
// for both the shown and the enabled state, and `focus` holds the name of the control that ends up
// focused.
struct CustomBoxCase {
    const char* name;
    std::function<void(app::PlainWindow&)> actions;
    bool visible;
    std::string text;
    BoxBackground background;
    std::string focus;
};

class CustomBox : public testing::TestWithParam<CustomBoxCase> {};

// Each case gets its own Desk, so nothing typed or chosen in one case reaches the next.
TEST_P(CustomBox, FollowsTheSelectedEntryOnly) {
    const CustomBoxCase& c = GetParam();
    Desk d;
    c.actions(d.window);
    const app::PlainForm& f = d.window.form;
    EXPECT_EQ(f.custom_visible, c.visible);
    // Compared with the same expected field as the line above: a box that is shown but disabled,
    // or hidden but enabled, fails.
    EXPECT_EQ(f.custom_enabled, c.visible);
    EXPECT_EQ(f.custom, c.text);
    EXPECT_EQ(f.custom_background, c.background);
    EXPECT_EQ(f.focus, c.focus);
    EXPECT_TRUE(d.events().empty());  // choosing a store says nothing
}

// Indexes count from 0, so select(4) is 自定义门店, the last of the five entries, and select(2) is
// 云川国际到达店. The cases set select(), which runs the choice's handler, against type(), which changes
// the text alone: after select(4), typing 银沙湾店 moves the focus but leaves the box shown and white.
// The closing lambda turns `name` into the test's name, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Window, CustomBox,
    testing::Values(
        CustomBoxCase{"CustomChosen", [](auto& w) { w.select(4); }, true, "", BoxBackground::White, "自定义门店输入"},
        CustomBoxCase{"OtherStoreAfterwardsHidesAndEmptiesIt",
                      [](auto& w) { w.select(4); w.custom("测试店"); w.select(2); }, false, "",
                      BoxBackground::ButtonFace, "门店选择"},
        CustomBoxCase{"CustomChosenAgainKeepsTheTypedName",
                      [](auto& w) { w.select(4); w.custom("测试店"); w.select(4); }, true, "测试店",
                      BoxBackground::White, "自定义门店输入"},
        CustomBoxCase{"CustomTypedByHandRunsNoHandler", [](auto& w) { w.type("自定义门店"); }, false, "",
                      BoxBackground::ButtonFace, "门店选择"},
        CustomBoxCase{"TypingOverTheCustomEntryLeavesTheBoxShown",
                      [](auto& w) { w.select(4); w.type("银沙湾店"); }, true, "", BoxBackground::White, "门店选择"}),
    [](const auto& info) { return std::string(info.param.name); });

// The refusal shows twice: custom() returns false, and the box's text stays as it was.
TEST(Window, CustomTextCannotBeTypedWhileTheBoxIsHidden) {
    Desk d;
    EXPECT_FALSE(d.window.custom("测试店"));
    EXPECT_EQ(d.window.form.custom, "");
}

// The name is not in the store list, so this shows that button 1 takes the text of the store box
// and not the selected entry. The folder's name is built from it: store, the Desk's date
// 2024-03-05, then 盘点.
TEST(Window, TypedStoreNameIsTheStoreOfButton1) {
    Desk d;
    d.window.type("新开的店");
    // Queued before the click, because button 1 asks its question while click() runs.
    d.answer("no");
    d.window.click(1);
    EXPECT_EQ(d.context().当前门店名, "新开的店");
    EXPECT_TRUE(fs::is_directory(d.workspace("新开的店 2024-03-05 盘点")));
}

TEST(Guards, ButtonsTwoToSevenRefuseBeforeButton1AndDoNothingElse) {
    for (int button = 2; button <= 7; ++button) {
        SCOPED_TRACE(button);
        // A new Desk for each button, so that one button's refusal cannot affect the next one's
        // result.
        Desk d;
        d.window.click(button);
        // Button 7 has its own text and an empty title; buttons 2 to 6 share the other pair.
        const std::string expected = button == 7 ? message("", 48, "ok", kPackageGuardText, "ok")
                                                 : message("未创建文件夹", 48, "ok", kGuardText, "ok");
        EXPECT_EQ(d.events(), std::vector<std::string>{expected});
        // A directory iterator equal to the default one is at its end, so the drive holds no entry
        // at all.
        EXPECT_EQ(fs::directory_iterator(d.drive), fs::directory_iterator());  // nothing made
    }
}

// The folder goes but the context keeps its name and path. Button 7 then refuses with the same
// message as before any button 1, while buttons 2 to 6 get past their guard.
TEST(Guards, AfterTheWorkspaceIsDeletedOnlyButton7Refuses) {
    for (int button = 2; button <= 7; ++button) {
        SCOPED_TRACE(button);
        Desk d;
        d.answer("no");
        d.window.click(1);
        fs::remove_all(d.workspace("星河机场店 2024-03-05 盘点"));
        // The result is dropped on purpose: reading takes button 1's events out of the record, so
        // the next read holds only what the tested button reports.
        d.events();
        d.window.click(button);
        const std::vector<std::string> events = d.events();
        if (button == 7) {
            EXPECT_EQ(events, std::vector<std::string>{message("", 48, "ok", kPackageGuardText, "ok")});
        } else {
            // The guard tests the text only; the step (where built) reports its own missing input.
            for (const std::string& e : events) EXPECT_EQ(e.find(kGuardText.substr(0, 12)), std::string::npos) << e;
        }
    }
}

// All three texts are checked after the second run, since a context updated in part would send
// later steps to one store's folder under another store's name.
TEST(Window, SecondSuccessfulButton1ReplacesTheWholeContext) {
    Desk d;
    d.answer("no");
    d.window.click(1);
    d.window.select(1);
    // The first click used up its answer, so the second needs one of its own.
    d.answer("no");
    d.window.click(1);
    EXPECT_EQ(d.context().盘点文件夹名, "银沙湾店 2024-03-05 盘点");
    EXPECT_EQ(d.context().当前门店名, "银沙湾店");
    EXPECT_EQ(d.context().盘点根路径, "D:\\银沙湾店 2024-03-05 盘点");
}

}  // namespace
