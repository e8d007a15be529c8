// Button 3 from the click to the final message: the checks and their messages, the shelf files,
// the combined workbook, the electronic shelf table, and the error report.
#include <gtest/gtest.h>

#include <fstream>

#include "shelftable_workspace.h"

namespace shelftable_test {
namespace {

using ::testing::ElementsAre;

// Runs the shelf table step against a temporary drive and checks it from outside, through the
// operator's events written as text and the files left on disk. A test puts count exports in
// place, calls run() once and then reads the outputs back through the codecs, so all seeding has
// to come before run(). The main path fixture makes that run in SetUp, and its tests inspect
// different parts of one scenario. The other tests cover early exits, shelf naming, row limits and
// failures, where the files left behind matter as much as the messages.
const std::string kBlue = "status blue 正在处理 ";

// The second count is of different codes, not rows: the main path has two files with six rows, but
// only four codes.
std::string done_message(int found, int codes) {
    return "message 64 [生成成功] " + message_lines({"电子货架表生成完成！", "", "共处理了 " + std::to_string(found) + " 个原始文件",
                                                 "整合了 " + std::to_string(codes) + " 个不同货号", "文件已保存到：", kTable, "",
                                                 "中间文件保存在：", kCombined});
}

// The order is part of the expectation: blue before the work, green once it is done, and the
// message box last.
std::vector<std::string> success(int found, int codes) {
    return {kBlue + std::to_string(found) + " 个存货盘点单文件...", "status green 电子货架表生成完成",
            done_message(found, codes)};
}

TEST(ShelfTableChecks, BeforeButtonOneOnlyTheGuardSpeaks) {
    Workspace w;
    w.put_export("A01.xls", count_export({item(1, T("1001"), "可乐")}));
    // The export stays on disk, so it is the emptied context alone that stops the step.
    w.context() = {};
    w.run();
    EXPECT_THAT(events(w.op()), ElementsAre("message 48 [未创建文件夹] 请先点击\"生成盘点文件夹\"按钮创建文件夹！"));
    EXPECT_FALSE(w.fs().folder_exists(kTemp));
}

TEST(ShelfTableChecks, MissingExportFolder) {
    Workspace w;
    w.fs().delete_folder(kExports);
    w.run();
    EXPECT_THAT(events(w.op()),
                ElementsAre("message 48 [文件夹不存在] 存货盘点单文件夹不存在！请先导出存货盘点单文件到：\r\n" + kExports));
    EXPECT_FALSE(w.fs().folder_exists(kTemp));
}

TEST(ShelfTableChecks, OnlyXlsxFilesAreNoExportsAndTheTemporaryFolderStays) {
    Workspace w;
    w.put(kExports + "A01.xlsx", xlsx::write_workbook(count_export({item(1, T("1001"), "可乐")})));
    w.fs().create_folder(kTemp);
    // These bytes are no workbook, which does not matter here: with no exports found, the step
    // ends before it clears the temporary folder or reads from it.
    w.put(kTemp + "存货盘点单Z09货架.xls", "left by an earlier run");
    w.run();
    EXPECT_THAT(events(w.op()), ElementsAre("message 48 [没有文件] " +
                                            message_lines({"在存货盘点单文件夹中没有找到xls文件！", "请将存货盘点单文件导出到：", kExports})));
    EXPECT_THAT(w.temp_files(), ElementsAre("存货盘点单Z09货架.xls"));
    EXPECT_FALSE(w.fs().file_exists(kTable));
}

// Two shelves sharing two items, an export with formats, widths and a merge of its own, files of
// an earlier run in the temporary folder and older outputs in place.
class ShelfTableMainPath : public ::testing::Test {
protected:
    // Two exports with three rows each give six rows but four codes, because 1001 and 00123 are on
    // both shelves. The step runs at the end, so each test of this fixture starts from the
    // finished outputs.
    void SetUp() override {
        // The code 00123 is text, so its zeros can be lost on the way; 6901234567890 is a number,
        // which the shelf file and combined workbook keep and the shelf table turns into text.
        sheet::Workbook a01 = count_export({item(1, T("1001"), "可乐"), item(2, T("00123"), "雪碧"), item(3, N(6901234567890), "矿泉水")});
        sheet::Sheet& s = a01.sheet(1);
        s.set_style(2, 4, bold_red());
        s.set_column_width(4, 30);
        // K2:L2 lies to the right of column J: the shelf file must keep it, while the combined
        // workbook must not take it over.
        s.merge({2, 11, 2, 12});
        s.set_value(2, 11, T("盘点人：张三"));
        w.put_export("存货盘点单（A01）.xls", a01);

        sheet::Workbook b03 = count_export({item(1, T("00123"), "雪碧B"), item(2, T("2002"), "面包"), item(3, T("1001"), "可乐B")});
        b03.sheet(1).set_value(1, 3, T("商品编码"));  // a header that must not reach the combined workbook
        w.put_export("存货盘点单（B03）.xls", b03);

        w.fs().create_folder(kTemp);
        // This one is a readable workbook with a code of its own. Were it left in the folder and
        // joined, the final message would count five codes instead of four.
        w.put(kTemp + "存货盘点单Z09货架.xls", xls::write_workbook(count_export({item(1, T("9999"), "旧")})));
        // Plain text instead of a workbook, here and in the combined file below, so reading either
        // back succeeds only after the step has replaced it.
        w.put(kTable, "an older table");
        w.put(kCombined, "an older combined workbook");
        w.run();
    }
    static sheet::Style bold_red() {
        sheet::Style st;
        st.font.bold = true;
        st.font.colour = sheet::Rgb{255, 0, 0};
        return st;
    }
    Workspace w;
};

TEST_F(ShelfTableMainPath, TellsTheStaffWhatItDid) { EXPECT_EQ(events(w.op()), success(2, 4)); }

TEST_F(ShelfTableMainPath, ShelfFilesAreTheExportsLabelledInColumnB) {
    EXPECT_THAT(w.temp_files(), ElementsAre("存货盘点单A01货架.xls", "存货盘点单B03货架.xls"));
    sheet::Workbook book = w.shelf_file("存货盘点单A01货架.xls");
    const sheet::Sheet& s = book.sheet(1);
    EXPECT_EQ(s.value(1, 2), T("货架"));
    // The export arrives with 货架? in column B; each data row must have it overwritten with the
    // shelf label.
    for (int r = 2; r <= 4; ++r) EXPECT_EQ(s.value(r, 2), T("A01货架")) << r;
    EXPECT_EQ(s.value(3, 3), T("00123"));
    EXPECT_EQ(s.value(4, 3), N(6901234567890));
    EXPECT_EQ(s.value(2, 4), T("可乐"));
    EXPECT_EQ(s.style(2, 4), bold_red());
    EXPECT_NEAR(s.column_width(4), 30, 0.1);
    EXPECT_THAT(s.merges(), ElementsAre(sheet::CellRange{2, 11, 2, 12}));
    EXPECT_EQ(s.value(2, 11), T("盘点人：张三"));
    // Row 5 is the first below the data, so the labelling must stop at row 4.
    EXPECT_TRUE(sheet::is_empty(s.value(5, 2)));
}

TEST_F(ShelfTableMainPath, CombinedWorkbookHoldsOneHeaderAndEveryShelfRow) {
    sheet::Workbook book = w.combined();
    const sheet::Sheet& s = book.sheet(1);
    // The header is that of A01, the first file joined; B03's 商品编码 in the same cell must be
    // dropped along with its header row.
    EXPECT_EQ(s.value(1, 3), T("货号"));
    // Index r - 2 belongs to sheet row r. The empty third entry only holds the place of row 4,
    // whose code is a number and is compared separately below. Repeated codes stay, since rows are
    // merged only in the shelf table.
    const char* codes[] = {"1001", "00123", "", "00123", "2002", "1001"};
    const char* shelves[] = {"A01货架", "A01货架", "A01货架", "B03货架", "B03货架", "B03货架"};
    for (int r = 2; r <= 7; ++r) {
        EXPECT_EQ(s.value(r, 2), T(shelves[r - 2])) << r;
        if (r != 4) {
            EXPECT_EQ(s.value(r, 3), T(codes[r - 2])) << r;
        }
    }
    EXPECT_EQ(s.value(4, 3), N(6901234567890));
    // One header and three rows from each of two shelves end at row 7.
    EXPECT_EQ(s.last_row_in(1), 7);
    EXPECT_EQ(s.style(2, 4), bold_red());   // formats come along with the values
    EXPECT_TRUE(sheet::is_empty(s.value(2, 11)));  // only A to J
}

TEST_F(ShelfTableMainPath, ShelfTableLayout) {
    sheet::Workbook book = w.table();
    const sheet::Sheet& s = book.sheet(1);
    EXPECT_EQ(s.value(1, 1), T("星河机场店 2024-03-05 21:07 生成电子货架表"));
    EXPECT_THAT(s.merges(), ElementsAre(sheet::CellRange{1, 1, 1, 10}));
    EXPECT_TRUE(s.style(1, 1).font.bold);
    EXPECT_EQ(s.style(1, 1).font.size, 14);
    EXPECT_EQ(s.style(1, 1).halign, sheet::HAlign::Center);

    const char* headers[] = {"序号", "货架位置", "货号", "品名", "规格", "单位", "系统库存", "初盘数量", "零售价", "备注"};
    for (int c = 1; c <= 10; ++c) {
        EXPECT_EQ(s.value(2, c), T(headers[c - 1])) << c;
        EXPECT_TRUE(s.style(2, c).font.bold) << c;
        EXPECT_EQ(s.style(2, c).fill, (sheet::Rgb{200, 200, 200})) << c;
    }

    // One row per code, in the order the codes first appear in the combined rows. Code 1001 is met
    // on A01 and again on B03, so its shelves become A01货架/B03货架, while its name stays 可乐 from the
    // first row and not 可乐B.
    struct Expected {
        const char* shelves;
        const char* code;
        const char* name;
    } rows[] = {{"A01货架/B03货架", "1001", "可乐"},
                {"A01货架/B03货架", "00123", "雪碧"},
                {"A01货架", "6901234567890", "矿泉水"},
                {"B03货架", "2002", "面包"}};
    for (int i = 0; i < 4; ++i) {
        // The title takes row 1 and the headers row 2, so the first item is in row 3.
        int r = i + 3;
        SCOPED_TRACE(r);
        EXPECT_EQ(s.value(r, 1), N(i + 1));
        EXPECT_EQ(s.value(r, 2), T(rows[i].shelves));
        EXPECT_EQ(s.value(r, 3), T(rows[i].code));
        // With the text format, a code such as 00123 keeps its leading zeros even when someone
        // edits the cell in Excel.
        EXPECT_EQ(s.style(r, 3).number_format, "@");
        EXPECT_EQ(s.value(r, 4), T(rows[i].name));
        EXPECT_EQ(s.value(r, 7), N(12));  // the first row's quantities, not summed over shelves
        EXPECT_EQ(s.value(r, 9), N(2.5));
        EXPECT_FALSE(s.style(r, 1).font.bold);
    }
    EXPECT_EQ(s.last_row_in(3), 6);

    // The grid covers title, headers and four items, including the cells hidden under the merged
    // title.
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 10; ++c) {
            const sheet::Style& st = s.style(r, c);
            EXPECT_TRUE(st.left.style == sheet::LineStyle::Thin && st.right.style == sheet::LineStyle::Thin &&
                        st.top.style == sheet::LineStyle::Thin && st.bottom.style == sheet::LineStyle::Thin)
                << sheet::cell_name(r, c);
        }
    // Only the bottom edge is checked, because the top edge of row 7 is shared with the bordered
    // row 6.
    EXPECT_EQ(s.style(7, 1).bottom.style, sheet::LineStyle::None);

    // Fitted: the shelf list is wider than the running number.
    EXPECT_GT(s.column_width(2), s.column_width(1));
    // The 13 digits of 6901234567890 need more than the default width.
    EXPECT_GT(s.column_width(3), sheet::kDefaultColumnWidth);
}

TEST_F(ShelfTableMainPath, FilesOfEarlierRunsAreReplaced) {
    EXPECT_THAT(w.temp_files(), ::testing::Not(::testing::Contains("存货盘点单Z09货架.xls")));
    EXPECT_NO_THROW(w.combined());
    EXPECT_NO_THROW(w.table());
}

// Every shelf name rule at once: three exports name shelf A01 and the last one listed wins.
TEST(ShelfTableNames, ShelfFilesAreNamedForTheirShelfAndTheLastExportOfAShelfWins) {
    Workspace w;
    // Full-width brackets are stripped and spaces inside them trimmed, so entries 0, 1 and 2 all
    // give A01. A name with nothing after the prefix gives 未知货架. ASCII brackets stay in the shelf
    // name, and so does an upper-case .XLS, although that file still counts as an export.
    const char* names[] = {"存货盘点单（A01）.xls", "存货盘点单（ A01 ）.xls", "A01.xls",
                           "存货盘点单.xls", "存货盘点单(A01).xls", "B01.XLS"};
    // The code carries the index of its export, which shows later whose rows survived.
    for (int i = 0; i < 6; ++i) w.put_export(names[i], count_export({item(1, T(std::string("code-") + std::to_string(i)), names[i])}));
    w.run();

    // All six exports are counted, but the three for A01 share one shelf file, leaving four codes.
    EXPECT_EQ(events(w.op()), success(6, 4));
    EXPECT_THAT(w.temp_files(), ElementsAre("存货盘点单(A01)货架.xls", "存货盘点单A01货架.xls",
                                            "存货盘点单B01.XLS货架.xls", "存货盘点单未知货架货架.xls"));
    EXPECT_EQ(w.shelf_file("存货盘点单未知货架货架.xls").sheet(1).value(2, 2), T("未知货架货架"));
    EXPECT_EQ(w.shelf_file("存货盘点单(A01)货架.xls").sheet(1).value(2, 2), T("(A01)货架"));
    EXPECT_EQ(w.shelf_file("存货盘点单B01.XLS货架.xls").sheet(1).value(2, 2), T("B01.XLS货架"));

    // Listed last of the three (ascending, case ignored): 存货盘点单（A01）.xls.
    sheet::Workbook a01 = w.shelf_file("存货盘点单A01货架.xls");
    EXPECT_EQ(a01.sheet(1).value(2, 3), T("code-0"));
    sheet::Workbook table = w.table();
    std::vector<std::string> codes;
    for (int r = 3; r <= table.sheet(1).last_row_in(3); ++r) codes.push_back(sheet::text_of(table.sheet(1).value(r, 3)));
    // The rows follow the order of the shelf file names, not of the exports: (A01), A01, B01.XLS,
    // 未知货架.
    EXPECT_THAT(codes, ElementsAre("code-4", "code-0", "code-5", "code-3"));
}

TEST(ShelfTableRows, OnlyRowsDownToTheLastCodeInColumnACount) {
    Workspace w;
    // Column A empty below its header: saved unchanged, no rows.
    sheet::Workbook empty_a = count_export({{E, T("货架?"), T("3001"), T("无行号")}});
    w.put_export("E01.xls", empty_a);
    // Data below the last filled cell of column A is neither labelled nor joined.
    sheet::Workbook tail = count_export({item(1, T("4001"), "甲"), item(2, T("4002"), "乙"), {E, T("货架?"), T("4003"), T("合计")}});
    w.put_export("F01.xls", tail);
    w.run();

    // Both files count as processed, though E01 adds no row; of the codes only 4001 and 4002
    // remain.
    EXPECT_EQ(events(w.op()), success(2, 2));
    sheet::Workbook e01 = w.shelf_file("存货盘点单E01货架.xls");
    EXPECT_EQ(e01.sheet(1).value(2, 2), T("货架?"));
    sheet::Workbook f01 = w.shelf_file("存货盘点单F01货架.xls");
    EXPECT_EQ(f01.sheet(1).value(3, 2), T("F01货架"));
    EXPECT_EQ(f01.sheet(1).value(4, 2), T("货架?"));
    EXPECT_EQ(f01.sheet(1).value(4, 3), T("4003"));

    sheet::Workbook combined = w.combined();
    // The header and F01's two rows end at row 3, so neither 3001 nor 4003 came through.
    EXPECT_EQ(combined.sheet(1).last_row_in(3), 3);
    EXPECT_EQ(combined.sheet(1).value(3, 3), T("4002"));
}

TEST(ShelfTableFailure, DamagedExportGivesTheErrorReportAndEarlierShelfFilesStay) {
    Workspace w;
    w.put_export("A01.xls", count_export({item(1, T("1001"), "可乐")}));
    std::string damaged = xls::write_workbook(count_export({item(1, T("2001"), "面包")}));
    // Cutting the bytes to a third leaves a file that is listed like the others and fails only
    // when it is opened.
    damaged.resize(damaged.size() / 3);
    w.put(kExports + "B02.xls", damaged);
    w.put_export("C03.xls", count_export({item(1, T("3001"), "牛奶")}));
    w.put(kTable, "an older table");
    w.put(kCombined, "an older combined workbook");

    std::string description;
    int number = 0;
    // The expected text and number come from the codec itself, so the test checks that the step
    // passes them on, whatever their wording.
    try {
        xls::read_workbook(damaged);
    } catch (const sheet::WorkbookError& e) {
        description = e.description();
        number = e.number();
    }
    ASSERT_FALSE(description.empty()) << "a truncated workbook must not read";

    w.run();
    // All three exports are counted before the first is opened, so the blue status says 3 although
    // the run stops at the second.
    EXPECT_THAT(events(w.op()),
                ElementsAre(kBlue + "3 个存货盘点单文件...",
                            "message 16 [错误] 生成电子货架表时发生错误：文件“B02.xls”无法打开：" + description + "\r\n错误代码：" + std::to_string(number),
                            "status red 电子货架表生成失败"));
    // A01 was saved before B02 failed, and C03 was never reached.
    EXPECT_THAT(w.temp_files(), ElementsAre("存货盘点单A01货架.xls"));
    EXPECT_EQ(w.fs().read_bytes(kTable), "an older table");
    EXPECT_EQ(w.fs().read_bytes(kCombined), "an older combined workbook");
    EXPECT_EQ(w.fs().read_bytes(kExports + "B02.xls"), damaged);
}

// A save that fails ends in the error report and red, never in the completion message; the older
// table stays.
TEST(ShelfTableFailure, AFailedSaveOfTheTableEndsRedWithoutSuccess) {
    Workspace w;
    w.put_export("A01.xls", count_export({item(1, T("1001"), "可乐")}));
    // A folder at the table's own path makes the save fail, while everything before it can
    // succeed.
    w.fs().create_folder(kTable);
    w.run();
    const auto lines = events(w.op());
    // Stops here on a wrong count, since the lines below index into the list.
    ASSERT_EQ(lines.size(), 3u) << testing::PrintToString(lines);
    EXPECT_TRUE(lines[1].starts_with("message 16 [错误] 生成电子货架表时发生错误：没有权限：" + kTable)) << lines[1];
    EXPECT_EQ(lines[2], "status red 电子货架表生成失败");
    EXPECT_TRUE(w.fs().folder_exists(kTable));
}

#ifndef _WIN32
// A name that no Windows drive can hold is not listed: neither counted nor opened (it stopped the
// step with error 52 when it was).
TEST(ShelfTableNames, ANameThatWindowsCannotHoldIsLeftOut) {
    Workspace w;
    w.put_export("A01.xls", count_export({item(1, T("1001"), "可乐")}));
    // Written through the real path, past the file service. The content is no workbook, so opening
    // it would end the run in the error report.
    std::ofstream(w.fs().real(kExports) / "B:02.xls") << "x";
    w.run();
    EXPECT_EQ(events(w.op()), success(1, 1));
}
#endif

}  // namespace
}  // namespace shelftable_test
