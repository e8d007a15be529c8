// What other programs see of our print tables: the three layouts read back by xlrd with their
// formats, page-setup records and built-in names; LibreOffice's PDF of a three-page table with the
// title and header rows on every page; and buttons 1 to 5 through stocktake-cli on a small store.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "steps/common/print_table.h"
#include "tests/steps/common/stocktake_cli.h"
#include "tests/steps/common/temp_workspace.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsSupersetOf;

const fs::path kHere = fs::path(STOCKTAKE_SOURCE_DIR) / "tests/steps/recheck";
using test_support::kPython;
using test_support::output_of;
using test_support::quoted;

std::vector<std::string> inspect(const char* what, const fs::path& file) {
    return test_support::script_lines(kHere / "inspect_print_table.py", what, file);
}


steps::Clock fixed_clock() {
    return [] { return steps::LocalTime{2024, 3, 5, 9, 7, 30}; };
}

struct Table {
    const char* name;
    const steps::打印表参数* params;
    int last_col;
};
const Table kTables[] = {
    {"button4", &steps::kInitialRecheckTable, 12},
    {"button5", &steps::kRecountDifferenceTable, 13},
    {"button6", &steps::kSelfCheckTable, 11},
};

// Lays out a table of `rows` item rows under a header of last_col columns, the highlight column
// holding -2, 0, "abc", 3 in turn, a wrapped long name in column E of the first row, saves it in
// the workspace and gives its real path.
fs::path lay_out(step_test::TempWorkspace& w, const Table& t, int rows) {
    sheet::Workbook wb = sheet::Workbook::with_one_sheet();
    sheet::Sheet& s = wb.sheet(1);
    for (int c = 1; c <= t.last_col; ++c) s.set_value(1, c, "列" + std::to_string(c));
    const sheet::Value highlights[] = {sheet::Value(-2.0), sheet::Value(0.0), sheet::Value("abc"), sheet::Value(3.0)};
    for (int i = 0; i < rows; ++i) {
        const int r = i + 2;
        for (int c = 1; c <= t.last_col; ++c) s.set_value(r, c, double(r * 100 + c));
        s.set_value(r, 4, "货号" + std::to_string(i));
        s.set_value(r, 6, 12.5);
        s.set_value(r, t.params->highlight_col, highlights[i % 4]);
    }
    s.set_value(2, 5, "一个很长很长很长的商品名称需要换行显示");
    steps::打印表排版(w.env(fixed_clock()), s, *t.params, [](const sheet::Sheet& sh) { return sh.last_row_in(4); });
    steps::save_print_table(w.env(fixed_clock()), wb, *t.params);
    return w.fs().real(steps::output_path(w.env(), *t.params));
}

// The widths as the file stores them: Excel's ColumnWidth plus the cell padding of 5 pixels of a
// 7-pixel digit (5 becomes 5.71).
void expect_widths(const std::vector<std::string>& facts, const steps::打印表参数& p) {
    auto line = std::find_if(facts.begin(), facts.end(), [](const std::string& f) { return f.rfind("widths ", 0) == 0; });
    ASSERT_NE(line, facts.end());
    std::istringstream in(line->substr(7));
    for (double expected : p.widths) {
        double stored = 0;
        in >> stored;
        EXPECT_NEAR(stored, expected + 5.0 / 7, 0.02) << *line;
    }
}

class PrintTableInterop : public ::testing::TestWithParam<Table> {};

TEST_P(PrintTableInterop, XlrdReadsTheLayoutAndThePageSetup) {
    if (test_support::python_missing("xlrd, xlwt")) GTEST_SKIP() << "needs python3-xlrd and python3-xlwt";
    step_test::TempWorkspace w;
    const Table& t = GetParam();
    const steps::打印表参数& p = *t.params;
    const std::vector<std::string> facts = inspect("layout", lay_out(w, t, 4));
    const std::string L = std::string(1, char('A' + t.last_col - 1));
    const std::string H = std::string(1, char('A' + p.highlight_col - 1));
    const std::string title_fill = p.title_fill ? "CCCCCC" : "-";
    const std::string title_borders = p.border_title_row ? "1111" : "0000";
    const std::string header_fill = t.name == std::string("button6") ? "FF9900" : "FFA500";
    const std::string item = " font=宋体,12 align=center,center wrap borders=1111 fmt=";

    std::vector<std::string> expected = {
        "merge A1:" + L + "1",
        "title 星河机场店 2024-03-05 09:07" + std::string(p.title_suffix),
        "row 1 A:" + L + " fill=" + title_fill + " font=宋体," + (p.title_font_size == 16 ? "16" : "18") +
            ",bold align=center,center borders=" + title_borders + " fmt=General",
        "row 2 A:" + L + " fill=" + header_fill + " font=宋体,12,bold align=center,center wrap borders=1111 fmt=General",
        // Row 3: a band with a yellow negative in the highlight column.
        "row 3 " + H + ":" + H + " fill=FFFF00" + item + "General",
        "setup paper 9 fit 1x0 portrait 1 no-pls 0 footer margin 0.40",
        "margin left 0.20", "margin right 0.20", "margin top 0.20", "margin bottom 0.59",
        "hcenter 1",
        "wsbool fit to page 1",
        "footer &L&\"宋体,常规\"复查人:&C&\"宋体,常规\"第&\"Arial,常规\" &P &\"宋体,常规\"页共&\"Arial,常规\"&N&\"宋体,常规\"页"
        "&R&\"宋体,常规\"日期:2024-03-05",
        "name Print_Titles sheet 1 $1:$2",
    };
    if (p.print_area_last_col) expected.push_back("name Print_Area sheet 1 $A$1:$" + L + "$6");
    if (p.title_row_height) expected.push_back("row 1 height 30.00 custom");
    // Row 4 (0 in the highlight column, an even row): no fill where the table clears it.
    if (p.clear_even_rows) {
        expected.push_back("row 4 A:" + L + " fill=-" + item + "General");
    }
    // Row 5 ("abc"): the band is whole.
    if (p.amount_col)
        expected.push_back("row 5 F:F fill=ADD8E6" + item + "0.00");
    else
        expected.push_back("row 5 A:" + L + " fill=ADD8E6" + item + "General");
    EXPECT_THAT(facts, IsSupersetOf(expected)) << ::testing::PrintToString(facts);
    expect_widths(facts, p);

    // The wrapped name of row 3 makes it taller than a row of one line, whose height is fitted too.
    double h3 = 0, h4 = 0;
    for (const auto& f : facts) {
        if (f.rfind("row 3 height ", 0) == 0) h3 = std::atof(f.c_str() + 13);
        if (f.rfind("row 4 height ", 0) == 0) h4 = std::atof(f.c_str() + 13);
    }
    EXPECT_GT(h3, h4 * 1.5);
    EXPECT_GE(h4, 14.0);
    // No header text, and none of Print_Area for button 4.
    for (const auto& f : facts) {
        EXPECT_NE(f.rfind("header ", 0), 0u) << f;
        if (!p.print_area_last_col) {
            EXPECT_EQ(f.find("Print_Area"), std::string::npos) << f;
        }
    }
}

TEST_P(PrintTableInterop, LibreOfficePrintsTheTitleRowsOnEveryPage) {
    if (test_support::program_missing("soffice")) GTEST_SKIP() << "needs LibreOffice (soffice)";
    if (test_support::program_missing("pdftotext")) GTEST_SKIP() << "needs pdftotext (poppler-utils)";
    if (test_support::python_missing("xlrd, xlwt")) GTEST_SKIP() << "needs python3-xlrd and python3-xlwt";
    step_test::TempWorkspace w;
    const Table& t = GetParam();
    const fs::path table = lay_out(w, t, 150);
    const fs::path out = table.parent_path() / "pdf";
    const std::string profile = "file://" + (table.parent_path() / "lo-profile").string();
    ASSERT_TRUE(output_of("cd " + quoted(table.parent_path()) + " && timeout 180 soffice -env:UserInstallation=" + profile +
                          " --headless --convert-to pdf --outdir " + quoted(out) + " " + quoted(table)));
    const std::vector<std::string> facts = inspect("pages", out / (table.stem().string() + ".pdf"));
    const std::string title = "星河机场店 2024-03-05 09:07" + std::string(t.params->title_suffix);
    // LibreOffice fits rows with its own font metrics, so the table of 150 rows takes two pages
    // or more there; every one of them starts with the title and the header.
    int pages = 0;
    for (const auto& f : facts)
        if (f.find(" first ") != std::string::npos) ++pages;
    EXPECT_GE(pages, 2) << ::testing::PrintToString(facts);
    std::vector<std::string> expected;
    for (int page = 1; page <= pages; ++page) {
        expected.push_back("page " + std::to_string(page) + " first " + title);
        expected.push_back("page " + std::to_string(page) + " second 列1 列2 列3 列4 列5 列6 列7 列8 列9 列10 列11" +
                           (t.last_col >= 12 ? " 列12" : "") + (t.last_col >= 13 ? " 列13" : ""));
    }
    EXPECT_THAT(facts, IsSupersetOf(expected)) << ::testing::PrintToString(facts);
    EXPECT_THAT(facts, ::testing::Contains(::testing::HasSubstr("第 1 页共" + std::to_string(pages) + "页")))
        << ::testing::PrintToString(facts);
}

INSTANTIATE_TEST_SUITE_P(Tables, PrintTableInterop, ::testing::ValuesIn(kTables),
                         [](const auto& info) { return std::string(info.param.name); });

// Buttons 1 to 5 on a small store whose exports xlwt wrote: button 4 answered Yes (printed),
// button 5 No (handed over after its preview).
TEST(RecheckCli, ButtonsOneToFiveOnASmallStore) {
    if (step_test::stocktake_cli_missing()) GTEST_SKIP() << "stocktake-cli is not built";
    if (test_support::python_missing("xlrd, xlwt")) GTEST_SKIP() << "needs python3-xlrd and python3-xlwt";
    test_support::TempFolder tmp("stocktake-recheck-cli");
    const fs::path drive = tmp.path() / "D", staged = tmp.path() / "staged", go = tmp.path() / "exports-placed";
    const fs::path events = tmp.path() / "events.jsonl";
    for (const fs::path& d : {drive, staged, tmp.path() / "desktop"}) fs::create_directories(d);
    ASSERT_TRUE(output_of(kPython + " " + quoted(kHere / "inspect_print_table.py") + " store " + quoted(staged)));

    std::thread cli([&] {
        test_support::run_command(step_test::cli_command(drive, tmp.path() / "desktop", "2024-03-05 21:07:45",
                                                      {"no", "yes", "no"},
                                                      "select 0 click 1 wait " + quoted(go) +
                                                          " click 2 click 3 click 4 click 5 > " + quoted(events)));
    });
    // The exports go in while the CLI waits, as the operator puts them there by hand.
    const fs::path root = drive / "星河机场店 2024-03-05 盘点";
    test_support::wait_for(root / "处理结果");
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(staged)) {
        const std::string name = e.path().filename().string();
        const fs::path to = name.rfind("预盘单", 0) == 0 ? root / "系统导出" / "预盘单"
                            : name.rfind("存货盘点单", 0) == 0 ? root / "系统导出" / "存货盘点单"
                                                               : root / "系统导出";
        fs::copy_file(e.path(), to / name, ec);
    }
    std::ofstream(go) << "go";
    cli.join();

    const std::vector<std::string> said = inspect("events", events);
    ASSERT_GE(said.size(), 7u) << ::testing::PrintToString(said);
    EXPECT_THAT(said, ::testing::Contains("status green 电子货架表生成完成"));
    EXPECT_THAT(std::vector<std::string>(said.end() - 7, said.end()),
                ElementsAre("message 32 [完成] yesno 处理完成！文件已保存至：\\r\\n"
                                "D:\\星河机场店 2024-03-05 盘点\\处理结果\\1、店铺初盘-复查打印表.xls\\r\\n\\r\\n货号已导出至：\\r\\n"
                                "D:\\星河机场店 2024-03-05 盘点\\处理结果\\2、复盘单导入做单货号.txt\\r\\n\\r\\n是否立即打印？ -> yes",
                            "print D:\\星河机场店 2024-03-05 盘点\\处理结果\\1、店铺初盘-复查打印表.xls pages 1",
                            "message 64 [打印] ok 打印任务已发送！ -> ok",
                            "preview D:\\星河机场店 2024-03-05 盘点\\处理结果\\3、店铺复盘后与初盘有差异-异常打印表.xls",
                            "message 32 [完成] yesno 复盘差异处理完成！文件已保存至：\\r\\n"
                            "D:\\星河机场店 2024-03-05 盘点\\处理结果\\3、店铺复盘后与初盘有差异-异常打印表.xls\\r\\n\\r\\n是否立即打印？ -> no",
                            "open D:\\星河机场店 2024-03-05 盘点\\处理结果\\3、店铺复盘后与初盘有差异-异常打印表.xls",
                            "message 64 [完成] ok 文件已打开，请手动操作。 -> ok"))
        << ::testing::PrintToString(said);

    // Shelf labels as button 3 made them, the pre-count total's sums, the closing rows gone.
    EXPECT_THAT(inspect("values", root / "处理结果" / "1、店铺初盘-复查打印表.xls"),
                ElementsAre("星河机场店 2024-03-05 21:07 生成盘点表（初盘）复查表|||||||||||",
                            "序号|货架号|类别|货号|品名|规格|账面数量|实盘数量|盈亏数量|预盘仓库|复盘卖场数量|备注",
                            "1|A01货架|饮料|2002|雪碧|330ml|6|5|-1|3||", "2|A01货架/B03货架|饮料|1001|可乐|330ml|12|11|-1|7||",
                            "3|B03货架|零食|abc7|薯片|70g|8|10|2|4||", "4|未找到|日用|9999|纸巾|10包|3|3|0|||"));
    EXPECT_THAT(inspect("values", root / "处理结果" / "3、店铺复盘后与初盘有差异-异常打印表.xls"),
                ElementsAre("星河机场店 2024-03-05 21:07 复盘后与（初盘）数量有差异-打印复查表||||||||||||",
                            "序号|货架号|类别|货号|品名|规格|账面数量|初盘数量|复盘数量|差异数量|预盘仓库|复盘卖场数量|备注",
                            "1|A01货架/B03货架|饮料|1001|可乐|330ml|12|11|12|0|7||", "2|B03货架|零食|ABC7|薯片|70g|8|10|9|1|4||",
                            "3|未找到|日用|8888|抹布|1块|4|2|3|-1|||"));
    std::ifstream codes(root / "处理结果" / "2、复盘单导入做单货号.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(codes), {}), "2002\r\n1001\r\nabc7\r\n9999\r\n");
}

}  // namespace
