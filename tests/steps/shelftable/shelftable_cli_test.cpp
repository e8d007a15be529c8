// Buttons 1 and 3 through stocktake-cli, on exports that other programs wrote, with the outputs
// read back by other readers: openpyxl for the electronic shelf table, xlrd for the combined workbook.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/steps/common/stocktake_cli.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

const fs::path kHere = fs::path(STOCKTAKE_SOURCE_DIR) / "tests/steps/shelftable";
const std::string kWorkspace = "星河机场店 2024-03-05 盘点";

using test_support::kPython;
using test_support::output_of;
using test_support::quoted;

// Returns the lines that the script prints for one file in the given mode: the events, the shelf
// table or the combined workbook.
std::vector<std::string> inspect(const char* what, const fs::path& file) {
    return test_support::script_lines(kHere / "inspect_outputs.py", what, file);
}

// The parameter names the program that writes the count sheets, so the same expectations must hold
// for files from either writer.
class ShelfTableCli : public ::testing::TestWithParam<const char*> {};

TEST_P(ShelfTableCli, ButtonsOneAndThreeOnExportsOfAnotherWriter) {
    const std::string writer = GetParam();
    if (step_test::stocktake_cli_missing()) GTEST_SKIP() << "stocktake-cli is not built";
    if (test_support::python_missing("xlrd, xlwt, openpyxl")) GTEST_SKIP() << "needs python3-xlrd, python3-xlwt and python3-openpyxl";
    // LibreOffice is needed for one of the two parameters, so the xlwt run goes ahead without it.
    if (writer == "libreoffice" && test_support::program_missing("soffice")) GTEST_SKIP() << "needs LibreOffice (soffice)";

    test_support::TempFolder tmp("stocktake-shelftable-cli");
    const fs::path drive = tmp.path() / "D", staged = tmp.path() / "staged", out = tmp.path() / "events.jsonl";
    fs::create_directories(drive);
    fs::create_directories(tmp.path() / "desktop");
    fs::create_directories(staged);
    // The script writes its count sheets to a staging folder, because the workspace folders do not
    // exist until button 1 has run.
    ASSERT_TRUE(output_of(kPython + " " + quoted(kHere / "shelf_exports.py") + " " + writer + " " + quoted(staged)))
        << "shelf_exports.py " << writer;

    // The operator exports the count sheets into the new workspace between button 1 and button 3.
    const fs::path root = drive / kWorkspace;
    const fs::path exports = root / "系统导出" / "存货盘点单";
    // The command waits for this one file, so it has to be the last to arrive.
    const std::string last_export = "存货盘点单（B03）.xls";
    // The single answer is for button 1; the closing message of button 3 is a plain ok box.
    const std::string command =
        step_test::cli_command(drive, tmp.path() / "desktop", "2024-03-05 21:07:45", {"no"},
                               "select 0 click 1 wait " + quoted(exports / last_export) + " click 3 > " + quoted(out));
    // Needs its own thread: the command stays in its wait until the copies below are made, so
    // running it here would never get to them.
    std::thread cli([&] { test_support::run_command(command); });
    if (test_support::wait_for(exports)) {
        fs::copy_file(staged / "存货盘点单（A01）.xls", exports / "存货盘点单（A01）.xls");
        // Copied under a name that is neither awaited nor an .xls export, then renamed within the
        // same folder, so click 3 cannot start on a half-written file.
        fs::copy_file(staged / last_export, exports / "B03.part");
        fs::rename(exports / "B03.part", exports / last_export);  // whole, when the wait sees it
    }
    // After the join the event file is complete and both outputs can be read.
    cli.join();

    const std::string table = "D:\\" + kWorkspace + "\\处理结果\\电子货架表.xlsx";
    const std::string combined = "D:\\" + kWorkspace + "\\处理结果\\存货盘点单总和\\存货盘点单总和.xls";
    auto said = inspect("events", out);
    // Keeps said.end() - 3 inside the vector; events of button 1 may stand before the three
    // compared here.
    ASSERT_GE(said.size(), 3u) << ::testing::PrintToString(said);
    EXPECT_THAT(std::vector<std::string>(said.end() - 3, said.end()),
                ElementsAre("status blue 正在处理 2 个存货盘点单文件...", "status green 电子货架表生成完成",
                            "message 64 [生成成功] ok 电子货架表生成完成！\\r\\n\\r\\n共处理了 2 个原始文件\\r\\n"
                            "整合了 4 个不同货号\\r\\n文件已保存到：\\r\\n" + table +
                                "\\r\\n\\r\\n中间文件保存在：\\r\\n" + combined + " -> ok"));

    // Two exports of three rows each give four items: 00123 and 6901234567890 are on both shelves
    // and list both labels, ABC-1 and xyz are on one each. Every code comes out as text with the
    // format @, which keeps the leading zeros of 00123. The borders end at row 6, after title,
    // header and four items.
    EXPECT_THAT(inspect("table", root / "处理结果" / "电子货架表.xlsx"),
                ElementsAre("merges A1:J1", "title 星河机场店 2024-03-05 21:07 生成电子货架表 bold 14.0 center",
                            "header 序号|货架位置|货号|品名|规格|单位|系统库存|初盘数量|零售价|备注",
                            "header bold True", "header fill C8C8C8",
                            "row n:1|s:A01货架/B03货架 s:00123 @ s:雪碧|s:330ml|s:罐|n:24|n:23|n:3.5|",
                            "row n:2|s:A01货架/B03货架 s:6901234567890 @ s:矿泉水|s:550ml|s:瓶|n:12|n:12|n:2|",
                            "row n:3|s:A01货架 s:ABC-1 @ s:口香糖|s:5片|s:条|n:40|n:38|n:1.5|s:货架底层",
                            "row n:4|s:B03货架 s:xyz @ s:纸巾|s:10包|s:提|n:6|n:6|n:9.9|", "borders thin on A1:J6",
                            "widths set on A:J"));

    // The combined workbook still has all six rows, A01 before B03, with line numbers starting
    // again at 1 for the second shelf. Code 6901234567890 is a number in the A01 rows and text in
    // the B03 rows; both cell types are kept here, and the grouping into one item shows in the
    // shelf table above.
    EXPECT_THAT(inspect("combined", root / "处理结果" / "存货盘点单总和" / "存货盘点单总和.xls"),
                ElementsAre("row 1 s:行号|s:货架|s:货号|s:品名", "row 2 n:1|s:A01货架|s:00123|s:雪碧",
                            "row 3 n:2|s:A01货架|n:6901234567890|s:矿泉水", "row 4 n:3|s:A01货架|s:ABC-1|s:口香糖",
                            "row 5 n:1|s:B03货架|s:00123|s:雪碧", "row 6 n:2|s:B03货架|s:6901234567890|s:矿泉水",
                            "row 7 n:3|s:B03货架|s:xyz|s:纸巾"));
}

INSTANTIATE_TEST_SUITE_P(Writers, ShelfTableCli, ::testing::Values("xlwt", "libreoffice"));

}  // namespace
