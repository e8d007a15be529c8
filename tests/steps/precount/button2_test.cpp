// Button 2 as the staff see it: status line, message boxes and the pre-count total on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "precount_store.h"
#include "outside/files/temp_files.h"
#include "steps/common/workbook_file.h"
#include "steps/precount/exports_listing.h"
#include "steps/precount/precount.h"
#include "steps/common/counter16.h"

namespace precount_test {
namespace {

// Runs the button 2 handler against a freshly built Store and checks what it leaves behind: the
// ordered trace of status lines and message boxes, and the total at kOutput. A test arranges the
// input folder first, calls the handler once, then reads the trace and the disk; the one test that
// clicks twice clears the trace in between. The handler counts .xls names, announces that count,
// lists the exports without the total, merges them and sums by item code. Both the count and the
// listing are also tested directly. Tables of cases share one checking loop or helper, with a new
// Store per case so that no files or events carry over.
const std::string kGuide = "操作指引：\r\n1. 打开思迅E店通 → 仓库 → 盘点业务 → 预盘单\r\n2. 把所有的预盘单导出到：\r\n" + kFolder;

// Builds the whole success text, because the tests compare the message box exactly, line breaks
// included. The paths are literals, so they hold only for the shop and date that Store sets up.
// The two counts are independent: files is what was counted in the folder, codes is what summing
// returned.
std::string completion(int files, int codes) {
    return "合并预盘单仓库总和汇总成功！\r\n\r\n共处理了 " + std::to_string(files) + " 个文件\r\n共处理了 " +
           std::to_string(codes) +
           " 个商品货号\r\n已按货号汇总数据并保存到：\r\n"
           "D:\\测试店 2024-03-05 盘点\\处理结果\\预盘单仓库总和\\预盘单仓库总和.xls\r\n\r\n下一步操作：\r\n"
           "1. 请打开思迅E店通 → 仓库 → 盘点业务 → 存货盘点单\r\n2. 打开所有存货盘点单\r\n3. 导出Excel保存到：\r\n"
           "D:\\测试店 2024-03-05 盘点\\系统导出\\存货盘点单";
}

// Pads n to five digits behind "69": 31 becomes "69" + "000" + "31" = "6900031". n must have at
// most five digits, since 5 - s.size() is unsigned and would wrap to a huge length.
std::string code_of(int n) {
    std::string s = std::to_string(n);
    return "69" + std::string(5 - s.size(), '0') + s;
}

// The first export holds codes 1 to 70 and the second 31 to 80, so 40 codes overlap and 120 rows
// fold into 80. Code n lands on row n + 1 under the header, which is why 6900030 and 6900031, on
// either side of the start of the overlap, are read from rows 31 and 32.
TEST(Button2, MergesTwoExportsAndReportsFilesAndCodes) {
    Store store;
    std::vector<Row> first, second;
    for (int i = 1; i <= 70; ++i) first.push_back(item(i, T(code_of(i).c_str()), "可乐", 2));
    for (int i = 31; i <= 80; ++i) second.push_back(item(i - 30, T(code_of(i).c_str()), "可乐", 3, 1));
    store.put_export("a.xls", precount_export(first));
    store.put_export("b.xls", precount_export(second));

    steps::预盘单合并处理(store.env());

    EXPECT_EQ(trace(store.op()),
              (std::vector<std::string>{"status blue 正在合并并汇总 2 个预盘单文件...",
                                        "status green 成功合并汇总 2 个预盘单文件",
                                        "message 64 [合并汇总成功] " + completion(2, 80)}));
    sheet::Workbook total = store.read_total();
    const sheet::Sheet& s = total.sheet(1);
    EXPECT_EQ(s.name(), "汇总结果");
    EXPECT_EQ(s.last_row_in(1), 81);
    EXPECT_EQ(s.value(2, 2), T("6900001"));
    EXPECT_EQ(s.value(31, 2), T("6900030"));
    EXPECT_EQ(s.value(31, 6), N(2));      // only in the first export: kept as read
    EXPECT_EQ(s.value(32, 6), N(5));      // 6900031 in both: 2 + 3
    EXPECT_EQ(s.value(32, 7), N(1));
    EXPECT_EQ(s.value(81, 2), T("6900080"));
    EXPECT_EQ(s.value(81, 1), N(80));
}

// A pre-count total left in the input folder is counted as a file but never merged again.
TEST(Button2, CountsButDoesNotMergeATotalInTheInputFolder) {
    // Both files hold the same code with quantity 4, so merging the total as well would give 8
    // instead of 4. The messages still say 2 files, because the count does not leave the total
    // out.
    Store store;
    store.put_export("a.xls", precount_export({item(1, T("100"), "水", 4)}));
    store.put_export("预盘单仓库总和.xls", precount_export({item(1, T("100"), "水", 4)}));
    steps::预盘单合并处理(store.env());

    EXPECT_EQ(trace(store.op()),
              (std::vector<std::string>{"status blue 正在合并并汇总 2 个预盘单文件...",
                                        "status green 成功合并汇总 2 个预盘单文件",
                                        "message 64 [合并汇总成功] " + completion(2, 1)}));
    EXPECT_EQ(store.read_total().sheet(1).value(2, 6), N(4));
}

// One refusal: arrange spoils a fresh Store, and expected is the complete trace, so an extra
// status line fails the case too.
struct RefusalCase {
    const char* name;
    std::function<void(Store&)> arrange;
    std::vector<std::string> expected;
};

// The cases follow the order of the handler's checks. The first three stop before any status line.
// The last gets past the count, since the total is an .xls file, and so shows the blue status
// before the listing comes back empty and the warning ends the run.
TEST(Button2, RefusesWithoutWorkspaceFolderOrExports) {
    const RefusalCase cases[] = {
        {"no workspace yet", [](Store& s) { s.context().盘点根路径.clear(); },
         {"message 48 [未创建文件夹] 请先点击\"生成盘点文件夹\"按钮创建文件夹！"}},
        {"pre-count folder deleted", [](Store& s) { s.fs().delete_folder(kFolder); },
         {"message 48 [文件夹不存在] 预盘单文件夹不存在！\r\n\r\n" + kGuide}},
        {"only an .xlsx and a folder named .xls",
         [](Store& s) {
             s.put_bytes(kFolder + "c.xlsx", "x");
             s.fs().create_folder(kFolder + "d.xls");
         },
         {"message 48 [没有文件] 在预盘单文件夹中没有找到xls文件！\r\n\r\n" + kGuide}},
        {"only the pre-count total", [](Store& s) { s.put_export("预盘单仓库总和.xls", precount_export({})); },
         {"status blue 正在合并并汇总 1 个预盘单文件...",
          "message 48 [未找到文件] 在指定文件夹中未找到Excel文件！\r\n\r\n" + kGuide}},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        Store store;
        c.arrange(store);
        steps::预盘单合并处理(store.env());
        EXPECT_EQ(trace(store.op()), c.expected);
        EXPECT_FALSE(store.total_exists());
    }
}

// Counting and listing go by name alone: the contents are "x", which no workbook reader would
// accept. Of the six files d.xlsx drops out, and so does the folder e.xls, which leaves 5. The
// expected listing is ordered without regard to case; plain byte order would put C.XLS ahead of
// b.xls.
TEST(Button2, CountsAndListsXlsNamesWhateverTheirCase) {
    Store store;
    for (const char* name : {"b.xls", "A.xls", "C.XLS", "d.xlsx", "预盘单仓库总和.xls", "预盘单仓库总和.XLS"})
        store.put_bytes(kFolder + name, "x");
    store.fs().create_folder(kFolder + "e.xls");

#ifdef _WIN32
    // NTFS keeps one of two names that differ only in letter case: the later one's case is lost.
    EXPECT_EQ(steps::precount::count_xls_files(store.fs(), kFolder), 4);
    // The listing below expects the upper-case .XLS total as a file of its own, which cannot exist
    // beside the .xls one here.
    return;
#endif
    EXPECT_EQ(steps::precount::count_xls_files(store.fs(), kFolder), 5);
    // The pre-count total is left out by its exact name only.
    EXPECT_EQ(steps::precount::list_precount_exports(store.fs(), kFolder),
              (std::vector<std::string>{"A.xls", "b.xls", "C.XLS", "预盘单仓库总和.XLS"}));
}

// Failures of the click handler and of the driver end red, each with its own report.
TEST(Button2, ReportsFailuresOfCountingAndOfTheDriverInRed) {
    {
        SCOPED_TRACE("the file past the counter's ceiling overflows it (32,768 files; 101 here)");
        // Kept as a named object so that it is still alive when the handler counts; a temporary
        // would be destroyed at the end of its own statement. With the ceiling at 100, the 101st
        // file is the one that overflows.
        const steps::Counter16::CeilingForTests ceiling(100);
        Store store;
        const std::filesystem::path folder = store.fs().real(kFolder);
        // The stream is a temporary, so each empty file is created and closed within its loop
        // step. Empty files are enough, because counting fails before one is opened. That is also
        // why the trace below has no blue status.
        for (int i = 0; i < 101; ++i) std::ofstream(folder / (std::to_string(i) + ".xls"));
        steps::预盘单合并处理(store.env());
        EXPECT_EQ(trace(store.op()), (std::vector<std::string>{"message 16 [合并错误] 合并过程中发生错误：溢出",
                                                               "status red 预盘单合并失败"}));
    }
    {
        SCOPED_TRACE("the output folder cannot be made: 处理结果 is gone");
        Store store;
        store.put_export("a.xls", precount_export({item(1, T("100"), "水", 1)}));
        // Takes away the parent of the output folder. A missing last folder is remade, as
        // RemakesTheOutputFolderAndReplacesTheOlderTotal shows, but a missing parent is an error.
        store.fs().delete_folder(kRoot + "\\处理结果");
        steps::预盘单合并处理(store.env());
        const auto lines = trace(store.op());
        // Must be an ASSERT: the lines below index into the trace and would read past its end if
        // it were shorter.
        ASSERT_EQ(lines.size(), 3u) << testing::PrintToString(lines);
        EXPECT_EQ(lines[0], "status blue 正在合并并汇总 1 个预盘单文件...");
        EXPECT_TRUE(lines[1].starts_with("message 16 [合并错误] 合并汇总过程中发生错误：")) << lines[1];
        EXPECT_EQ(lines[2], "status red 预盘单合并汇总失败");
    }
}

// Collecting and summing report their own trouble, and the older pre-count total is left as it
// was. After a warning (nothing to sum) the step still completes with 0 item codes; after an
// error report it ends red, with no word of success.
struct TroubleCase {
    const char* name;
    std::function<void(Store&)> arrange;
    std::string lead;    // the warning or error text, up to any description
    std::string tail;    // what the text ends with after the description
    // Selects the expected ending as well as the box: 48 means a warning and four trace lines,
    // anything else an error and three.
    int icon;
};

// Shared check for TroubleCase. It returns void because the ASSERT inside needs that, and a failed
// ASSERT leaves only this helper, not the calling test.
void expect_older_total_and_ending(Store& store, const TroubleCase& c) {
    // Comes before arrange, because a case may act on the older total itself, as the read-only one
    // does. The text is no workbook, so a rewrite of the file would show in the byte comparison at
    // the end.
    store.put_bytes(kOutput, "the older total");
    c.arrange(store);
    steps::预盘单合并处理(store.env());

    const auto lines = trace(store.op());
    const bool warning = c.icon == 48;
    ASSERT_EQ(lines.size(), warning ? 4u : 3u) << testing::PrintToString(lines);
    // The expected count is taken from the folder after the run, so arrange may put only .xls
    // files there; another kind would raise this number but not the handler's.
    EXPECT_EQ(lines[0], "status blue 正在合并并汇总 " + std::to_string(store.fs().list_files(kFolder).size()) +
                            " 个预盘单文件...");
    // Boxes from collecting and summing have an empty title, hence "[]"; the handler's own boxes
    // carry one.
    const std::string head = "message " + std::to_string(c.icon) + " [] " + c.lead;
    // Cutting the line to the length of head keeps a failure report short, and substr simply
    // returns less when the line is shorter.
    EXPECT_EQ(lines[1].substr(0, head.size()), head);
    // An empty tail matches any ending, so for such cases only the lead is checked.
    EXPECT_TRUE(lines[1].ends_with(c.tail)) << lines[1];
    if (warning) {
        EXPECT_TRUE(lines[2].starts_with("status green 成功合并汇总 "));
        EXPECT_TRUE(lines[3].find("共处理了 0 个商品货号") != std::string::npos);
    } else {
        EXPECT_EQ(lines[2], "status red 预盘单合并汇总失败");
    }
    EXPECT_EQ(store.fs().read_bytes(kOutput), "the older total");
}

TEST(Button2, TroubleInCollectingOrSummingKeepsTheOlderTotal) {
    const TroubleCase cases[] = {
        {"exports with a header only",
         [](Store& s) {
             s.put_export("a.xls", precount_export({}));
             // A row whose code is only blanks counts as no data, just like the file with nothing
             // under its header.
             s.put_export("b.xls", precount_export({Row{E, T("  "), E}}));
         },
         "没有找到有效数据！", "", 48},
        {"a damaged export, named in the report",
         [](Store& s) {
             s.put_bytes(kFolder + "a.xls", kTruncatedXls);
             s.put_export("b.xls", precount_export({item(1, T("100"), "水", 1)}));
         },
         "处理过程中出错：", "\r\n文件名: a.xls", 16},
        {"half of an export, cut off by a copy",
         [](Store& s) {
             s.put_export("b.xls", precount_export({item(1, T("100"), "水", 1)}));
             const std::string whole = xls::write_workbook(precount_export({item(1, T("200"), "茶", 1)}));
             // The cut file is named a.xls so that it is listed ahead of the sound b.xls; one
             // unreadable export stops the whole merge, whatever the others hold.
             s.put_bytes(kFolder + "a.xls", whole.substr(0, whole.size() / 2));
         },
         "处理过程中出错：", "\r\n文件名: a.xls", 16},
        {"a kept quantity that is a word, then a second row of the code",
         [](Store& s) {
             // The first row of a code is kept as read, so the word alone would pass. The second
             // row forces an addition to it, and that is the type mismatch.
             s.put_export("a.xls", precount_export({Row{N(1), T("100"), T("水"), E, E, T("三箱")},
                                                     Row{N(2), T("100"), T("水"), E, E, N(2)}}));
         },
         "汇总过程中出错：类型不匹配", "", 16},
    };
    for (const TroubleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Store store;
        expect_older_total_and_ending(store, c);
    }
}

// A file of gigabytes named .xls is no export: refused by its length before a byte is read.
TEST(Button2, RefusesAnExportLargerThanAnyBackOfficeWrites) {
    // One byte past the limit is enough to be refused, yet the text says 256.0 MB because the size
    // is shown to one decimal. The sound a.xls does not save the run: no partial total is written.
    TroubleCase c{"a sparse file past the limit",
                  [](Store& s) {
                      s.put_export("a.xls", precount_export({item(1, T("100"), "水", 1)}));
                      // resize_file needs an existing file, so an empty one is put first and then
                      // stretched through its real path on the host.
                      s.put_bytes(kFolder + "b.xls", "");
                      std::filesystem::resize_file(s.fs().real(kFolder + "b.xls"), steps::kLargestWorkbookBytes + 1);
                  },
                  "处理过程中出错：文件过大（256.0 MB，可读取的上限为 256 MB），不能读取：" + kFolder + "b.xls",
                  "\r\n文件名: b.xls", 16};
    Store store;
    expect_older_total_and_ending(store, c);
}

// What a run killed in the middle of saving the total left beside it goes with the next save;
// files that only look alike stay.
TEST(Button2, TheNextSaveRemovesATemporaryFileThatAKilledRunLeft) {
    Store store;
    const std::string folder = kRoot + "\\处理结果\\预盘单仓库总和\\";
    const std::string stray = folder + "预盘单仓库总和.xls.stocktake-4000000000-0.tmp";
    // Checks the premise: the name must be one the program recognises as its own temporary file.
    // If the naming scheme changes, the test stops here instead of failing later on a stray that
    // was rightly spared.
    ASSERT_TRUE(files::temp_files::owner_of(files::file_name_of(stray)));
    store.put_bytes(stray, "half a total");
    store.put_bytes(folder + "备注.tmp", "the staff's own");
    store.put_export("a.xls", precount_export({item(1, T("100"), "水", 4)}));
    steps::预盘单合并处理(store.env());

    EXPECT_EQ(trace(store.op())[1], "status green 成功合并汇总 1 个预盘单文件");
    EXPECT_FALSE(store.fs().file_exists(stray));
    EXPECT_EQ(store.fs().read_bytes(folder + "备注.tmp"), "the staff's own");
    // Listing the whole folder also shows that this run left no temporary file of its own.
    std::vector<std::string> left;
    for (const auto& e : store.fs().list_files(folder)) left.push_back(e.name);
    EXPECT_EQ(left, (std::vector<std::string>{"备注.tmp", "预盘单仓库总和.xls"}));
}

#ifndef _WIN32
// A name no Windows drive can hold is not listed, so it is neither counted nor merged (it was
// listed, then "文件不存在" when opened by its system path).
TEST(Button2, LeavesOutANameThatWindowsCannotHold) {
    Store store;
    store.put_export("a.xls", precount_export({item(1, T("100"), "水", 4)}));
    // Written straight to the host folder, because a path in Windows form could not carry the "?".
    // The content is no workbook, so merging it would end in an error rather than the expected
    // success.
    std::ofstream(store.fs().real(kFolder) / "b?.xls") << "x";
    steps::预盘单合并处理(store.env());
    EXPECT_EQ(trace(store.op()),
              (std::vector<std::string>{"status blue 正在合并并汇总 1 个预盘单文件...",
                                        "status green 成功合并汇总 1 个预盘单文件",
                                        "message 64 [合并汇总成功] " + completion(1, 1)}));
}
#endif

TEST(Button2, RemakesTheOutputFolderAndReplacesTheOlderTotal) {
    Store store;
    store.fs().delete_folder(kRoot + "\\处理结果\\预盘单仓库总和");
    store.put_export("a.xls", precount_export({item(1, T("100"), "水", 4)}));
    steps::预盘单合并处理(store.env());
    ASSERT_TRUE(store.total_exists());

    store.put_export("a.xls", precount_export({item(1, T("200"), "茶", 7)}));
    // Drops the first run's events; otherwise index 1 below would still read the first run's
    // status.
    store.op().clear();
    steps::预盘单合并处理(store.env());
    EXPECT_EQ(trace(store.op())[1], "status green 成功合并汇总 1 个预盘单文件");
    sheet::Workbook total = store.read_total();
    // Code 100 from the first run is gone and row 2 is the last, so the total is replaced as a
    // whole, not added to.
    EXPECT_EQ(total.sheet(1).value(2, 2), T("200"));
    EXPECT_EQ(total.sheet(1).last_row_in(1), 2);
}

// Saves that fail: the error report of summing, then red; the older total survives each.
TEST(Button2, AFailedSaveEndsRedAndLeavesTheOlderTotal) {
    // In both cases reading succeeds and the failure comes only when the total is saved, so the
    // reports start with the summing text and name no export.
    const TroubleCase cases[] = {
        {"more codes than an .xls sheet has rows",
         [](Store& s) {
             // Each file has 33,000 rows and fits a sheet by itself. The codes run from 1 to 33000
             // and from 100001 to 133000, so none fold together, and 66,000 rows plus the header
             // exceed the 65,536 an .xls sheet can hold.
             for (int part = 0; part < 2; ++part) {
                 std::vector<Row> rows;
                 for (int i = 1; i <= 33000; ++i) rows.push_back(item(i, N(part * 100000 + i), "水", 1));
                 s.put_export(part == 0 ? "a.xls" : "b.xls", precount_export(rows));
             }
         },
         "汇总过程中出错：", "", 16},
        {"the total is read-only",
         [](Store& s) {
             s.put_export("a.xls", precount_export({item(1, T("100"), "水", 1)}));
             std::filesystem::permissions(s.fs().real(kOutput), std::filesystem::perms::owner_write,
                                          std::filesystem::perm_options::remove);
         },
         "汇总过程中出错：没有权限：" + kOutput, "", 16},
    };
    for (const TroubleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Store store;
        expect_older_total_and_ending(store, c);
    }
    {
        SCOPED_TRACE("a folder stands where the total goes");
        // Set up by hand, because expect_older_total_and_ending would first write a file at
        // kOutput, where this case needs a folder.
        Store store;
        store.put_export("a.xls", precount_export({item(1, T("100"), "水", 1)}));
        store.fs().create_folder(kOutput);
        steps::预盘单合并处理(store.env());
        const auto lines = trace(store.op());
        ASSERT_EQ(lines.size(), 3u) << testing::PrintToString(lines);
        EXPECT_TRUE(lines[1].starts_with("message 16 [] 汇总过程中出错：")) << lines[1];
        EXPECT_EQ(lines[2], "status red 预盘单合并汇总失败");
        EXPECT_TRUE(store.fs().folder_exists(kOutput));
    }
}

}  // namespace
}  // namespace precount_test
