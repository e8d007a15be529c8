// A stocktake taken up again after the program was closed: the same exports, buttons 2 to 7 in the
// workspace that button 1 continued, against one run of the program that made the workspace and
// ran them all. Each program run is a window of its own on the same drive.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "desk.h"
#include "outside/xls/xls.h"
#include "tests/steps/precount/precount_store.h"
#include "tests/steps/recheck/recheck_workspace.h"
#include "tests/steps/selfcheck/selfcheck_workspace.h"
#include "tests/steps/shelftable/shelftable_workspace.h"

namespace {

using namespace apptest;
using step_test::N;
using step_test::T;

const std::string kName = "星河机场店 2024-03-05 盘点";
const std::string kRoot = "D:\\" + kName;

// The back office's exports for buttons 2 to 6, put where the staff put them.
void put_exports(const files::FileSystem& files) {
    auto put = [&](const std::string& relative, const sheet::Workbook& book) {
        files.replace_file(kRoot + "\\" + relative, xls::write_workbook(book));
    };
    put("系统导出\\预盘单\\仓库1.xls",
        precount_test::precount_export({precount_test::item(1, T("100101"), "矿泉水", 12),
                                        precount_test::item(2, T("100102"), "绿茶", 5, 1)}));
    put("系统导出\\存货盘点单\\存货盘点单（A01）.xls",
        shelftable_test::count_export({shelftable_test::item(1, T("100101"), "矿泉水"), shelftable_test::item(2, T("100103"), "可乐")}));
    put("系统导出\\存货盘点单\\存货盘点单（B02）.xls", shelftable_test::count_export({shelftable_test::item(1, T("100102"), "绿茶")}));
    put("系统导出\\盘点报表-盘点差异.xls",
        recheck_test::count_report({recheck_test::count_row(1, T("100101"), "矿泉水", -2), recheck_test::count_row(2, T("100103"), "可乐", 1)}));
    put("系统导出\\盘点报表-复盘差异.xls", recheck_test::recount_report({recheck_test::recount_row(N(1), T("100101"), "矿泉水", -1)}));
    put("系统导出\\差异处理单.xls", selfcheck_test::difference_sheet({selfcheck_test::diff(1, T("100101"), "矿泉水", N(-1)),
                                                                      selfcheck_test::diff(2, T("100102"), "绿茶", N(2))}));
}

// The answers of buttons 2 to 7: no printouts, the archive's save folder, no folder opened.
const std::vector<std::string> kAnswers = {"no", "no", "no", "text:D:\\盘点打包\\", "no"};

struct Outcome {
    std::vector<std::string> events;  // of buttons 2 to 7
    // Every file of the workspace and the save folder by its path: its bytes, or for the archive,
    // whose entries bear the times the files were written, its length.
    std::map<std::string, std::string> made;
};

std::string text_of(const std::u8string& s) { return std::string(s.begin(), s.end()); }
std::string bytes_of(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

Outcome buttons_2_to_7(app::PlainWindow& window, Desk& d) {
    for (const std::string& a : kAnswers) d.answer(a);
    d.events();
    for (int button = 2; button <= 7; ++button) window.click(button);
    Outcome o{d.events(), {}};
    for (const fs::path& top : {d.workspace(kName), d.drive / u8("盘点打包")})
        for (const auto& e : fs::recursive_directory_iterator(top))
            if (e.is_regular_file())
                o.made[text_of(fs::relative(e.path(), d.drive).generic_u8string())] =
                    e.path().extension() == ".zip" ? std::to_string(fs::file_size(e.path())) : bytes_of(e.path());
    return o;
}

TEST(ContinuedStocktake, ButtonsTwoToSevenGiveWhatOneRunGives) {
    // One run of the program through the night.
    Desk first;
    first.answer("no");
    first.window.click(1);
    put_exports(first.files);
    first.now = {2024, 3, 6, 1, 30, 0};
    const Outcome one_run = buttons_2_to_7(first.window, first);
    // Every step made its results there.
    for (const char* made : {"处理结果/预盘单仓库总和/预盘单仓库总和.xls", "处理结果/电子货架表.xlsx",
                                    "处理结果/1、店铺初盘-复查打印表.xls", "处理结果/3、店铺复盘后与初盘有差异-异常打印表.xls",
                                    "处理结果/4、盘点结束店铺自查提供打印表.xls"})
        ASSERT_EQ(one_run.made.count(kName + "/" + made), 1u) << made;
    ASSERT_EQ(one_run.made.count("盘点打包/" + kName + ".zip"), 1u);

    // The workspace made in one run of the program, the exports put in, the program closed; the
    // next run, after midnight, takes the workspace up again.
    Desk d;
    d.answer("no");
    d.window.click(1);
    put_exports(d.files);
    d.now = {2024, 3, 6, 1, 30, 0};
    app::PlainWindow restarted(d.op, d.files, d.printer, d.shell, [&d] { return d.now; });
    restarted.load();
    d.events();
    d.answer("yes");
    restarted.click(1);
    EXPECT_EQ(d.events(), (std::vector<std::string>{
                              message("继续盘点", 32, "yesno", "找到昨天的盘点文件夹：\r\n" + kRoot + "\r\n是否继续使用？", "yes"),
                              status("继续使用文件夹: " + kRoot, "green")}));
    EXPECT_EQ(restarted.form.title, std::string(app::kApplicationTitle) + " - " + kName);

    const Outcome continued = buttons_2_to_7(restarted, d);
    EXPECT_EQ(continued.events, one_run.events);
    EXPECT_EQ(continued.made, one_run.made);
}

}  // namespace
