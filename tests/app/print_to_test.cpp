// The three print tables (buttons 4, 5 and 6) printed through stocktake-cli's PDF printer from the
// steps' own finishing, then read back by pdftotext: the page count, the title and headers on each
// page, the footers. The saved .xls, opened again, paginates to the same pages.
// With STOCKTAKE_KEEP_PRINTS=DIR the PDFs and saved tables are copied there (for the README).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "app/cli/pdf_printer.h"
#include "app/cli/run.h"
#include "outside/files/native_path.h"
#include "outside/print/printout.h"
#include "print_table_inputs.h"
#include "tests/outside/print/pdf_text.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using sheet::Value;

// One call of the printer's callback, kept so that it can be checked after the step has returned.
struct Printed {
    std::string file;
    std::optional<std::string> pdf;
    int pages = 0;
};

// A step's environment whose printer writes PDFs into `dir`.
struct PdfRun {
    // The callback keeps `this`, so a PdfRun must stay where it was built: once moved, its printer
    // would still append to the old object. `printed` is declared after `printer` and so is
    // constructed later; the callback may only run once the constructor is done.
    explicit PdfRun(const fs::path& dir)
        : printer(cli::pdf_printer(
              dir,
              [this](const std::string& file, const std::optional<std::string>& pdf, int pages) {
                  printed.push_back({file, pdf, pages});
              },
              {})) {}
    std::unique_ptr<steps::Printer> printer;
    std::vector<Printed> printed;
};

// Serves both kinds of workspace. The clock is fixed at the moment check_pdf also uses, so the
// dates in the footers can be compared with a constant.
template <class W>
steps::StepEnv env_of(W& w, steps::Printer& printer) {
    return steps::StepEnv{w.context(), w.op(), w.fs(), [] { return recheck_test::kNow; }, printer, w.shell()};
}

// Row 1 holds the title and row 2 the headers, with columns counted from 1. A table without a
// second row would give an empty list, and check_pdf would then look for no headers.
std::vector<std::string> header_texts(const sheet::Sheet& s) {
    std::vector<std::string> out;
    for (int c = 1; c <= s.last_col_in(2); ++c) out.push_back(sheet::text_of(s.value(2, c)));
    return out;
}

// Checks the PDF against the saved table: pages, title and headers on each, footers.
void check_pdf(const Printed& p, const sheet::Workbook& saved, const std::string& title_suffix) {
    // A failed ASSERT leaves only this function; the caller goes on with its next line.
    ASSERT_TRUE(p.pdf);
    const fs::path pdf = files::native_path(*p.pdf);
    const sheet::Sheet& sheet = saved.sheet(1);
    // Built anew from the saved workbook, so the file name and page count below compare what was
    // printed with what the file on disk would give.
    const print::Printout printout = steps::printout_of(saved, sheet, p.file, recheck_test::kNow);
    EXPECT_EQ(pdf.filename(), files::native_path(printout.title() + ".pdf"));
    EXPECT_EQ(int(print::paginate(printout).pages.size()), p.pages);
    const auto pages = print_test::pdf_page_texts(pdf);
    ASSERT_EQ(int(pages.size()), p.pages) << *p.pdf;
    const std::string title = sheet::text_of(sheet.value(1, 1));
    // Drops the space that each caller's suffix starts with. An empty suffix would make substr
    // throw.
    EXPECT_NE(title.find(title_suffix.substr(1)), std::string::npos) << title;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // The title is searched for without its spaces, the headers as they stand. Removing the
        // byte ' ' cannot damage the Chinese text, since no UTF-8 multi-byte character contains
        // it.
        std::string squeezed_title = title;
        squeezed_title.erase(std::remove(squeezed_title.begin(), squeezed_title.end(), ' '), squeezed_title.end());
        EXPECT_NE(pages[i].find(squeezed_title), std::string::npos) << "page " << i + 1 << ": " << pages[i];
        for (const std::string& h : header_texts(sheet)) EXPECT_NE(pages[i].find(h), std::string::npos) << h << " on page " << i + 1;
        EXPECT_NE(pages[i].find("复查人:"), std::string::npos);
        // On the second of three pages this looks for 第2页共3页. The total comes from the PDF itself,
        // which the ASSERT above has matched with the count the printer reported.
        EXPECT_NE(pages[i].find("第" + std::to_string(i + 1) + "页共" + std::to_string(pages.size()) + "页"), std::string::npos)
            << pages[i];
        EXPECT_NE(pages[i].find("日期:2024-03-05"), std::string::npos);
    }
    // Failed EXPECTs do not stop the copy, so a PDF with wrong text can still be looked at.
    // Without overwrite_existing a second run into the same folder would throw.
    if (const char* keep = std::getenv("STOCKTAKE_KEEP_PRINTS")) {
        fs::create_directories(keep);
        fs::copy_file(pdf, fs::path(keep) / pdf.filename(), fs::copy_options::overwrite_existing);
    }
}

// Relies on check_pdf having created the folder, because an ofstream does not make one.
void keep_table(const step_test::TempWorkspace& w, const std::string& file) {
    if (const char* keep = std::getenv("STOCKTAKE_KEEP_PRINTS")) {
        // `file` is a Windows path, so the name starts after the last backslash. Without a
        // backslash npos + 1 wraps to 0 and the whole string is the name.
        std::ofstream out(fs::path(keep) / files::native_path(file.substr(file.find_last_of('\\') + 1)), std::ios::binary);
        out << w.fs().read_bytes(file);
    }
}

class PrintTo : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test's body from running.
        if (test_support::program_missing("pdftotext")) GTEST_SKIP();
    }
    test_support::TempFolder folder{"stocktake-print-to"};
    // Refers to the path held by `folder`, which therefore has to be declared first.
    const fs::path& dir = folder.path();
};

// Runs the step with a Yes to the print question and the PDF printer, then checks its one PDF.
template <class W, class Step>
void print_through(W& w, const fs::path& dir, Step step, const std::string& table, const std::string& suffix) {
    // The answer has to be waiting before the step starts, because the step asks in the middle of
    // its run.
    w.op().add_answer("yes");
    PdfRun run(dir);
    step(env_of(w, *run.printer));
    // An ASSERT, as the lines below index the first entry. On failure the operator's trace shows
    // what the step did instead.
    ASSERT_EQ(run.printed.size(), 1u) << ::testing::PrintToString(step_test::trace(w.op()));
    // With a single page, the checks for a title and headers on each page would say nothing about
    // the later ones.
    EXPECT_GE(run.printed[0].pages, 2);
    check_pdf(run.printed[0], xls::read_workbook(w.fs().read_bytes(table)), suffix);
    keep_table(w, table);
}

}  // namespace

TEST_F(PrintTo, InitialCountRecheckTable) {
    recheck_test::Workspace w;
    print_tables::stage_button4(w);
    print_through(w, dir, steps::盘点报表盘点差异处理, recheck_test::kTable4, " 生成盘点表（初盘）复查表");
}

TEST_F(PrintTo, RecountDifferenceTable) {
    recheck_test::Workspace w;
    print_tables::stage_button5(w);
    print_through(w, dir, steps::复盘差异处理, recheck_test::kTable5, " 复盘后与（初盘）数量有差异-打印复查表");
}

TEST_F(PrintTo, SelfCheckTable) {
    selfcheck_test::Workspace w;
    print_tables::stage_button6(w);
    print_through(w, dir, steps::盘点结束店铺自查处理, selfcheck_test::kOutput, " 盘点结束店铺自查提供打印表");
}

TEST_F(PrintTo, StocktakeCliPrintsToAFolderAndSaysWhereInItsEvent) {
    selfcheck_test::Workspace staged;  // the exports, made where the command line does not look
    print_tables::stage_button6(staged);
    test_support::TempFolder drive("stocktake-print-to-drive");
    // The folder name joins the store at index 0 with the date given to --now, so a change to
    // either must be made here and in the expected event too.
    const fs::path root = drive.path() / files::native_path("星河机场店 2024-03-05 盘点");
    const fs::path current = root / files::native_path("系统导出/差异处理单.xls");
    std::ostringstream out, err;
    // Starts as a failure and is written by the thread. Like both streams, it is read only after
    // the join.
    int status = -1;
    std::thread cli([&] {
        status = cli::run({"--drive", "D=" + files::utf8_of(drive.path()), "--now", "2024-03-05 21:07:45", "--answer", "no",
                           "--answer", "yes", "--print-to", files::utf8_of(dir), "select", "0", "click", "1", "wait",
                           files::utf8_of(current), "click", "6"},
                          out, err);
    });
    // The operator puts the exports into the new workspace between button 1 and button 6.
    for (int i = 0; i < 600 && !fs::exists(root / files::native_path("处理结果")); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The shelf table goes in first: the arrival of the awaited export lets the command line go on
    // to button 6, which would otherwise run without the table.
    fs::copy_file(staged.fs().real(selfcheck_test::kShelfTable), root / files::native_path("处理结果/电子货架表.xlsx"));
    fs::copy_file(staged.fs().real(selfcheck_test::kCurrent), current.string() + ".part");
    fs::rename(current.string() + ".part", current);  // whole, when the wait sees it
    cli.join();
    ASSERT_EQ(status, 0) << err.str();

    // The page count is read from the PDF, so the event is held against the real document and not
    // a fixed number.
    const fs::path pdf = dir / files::native_path("4、盘点结束店铺自查提供打印表.pdf");
    const std::string pages = std::to_string(print_test::pdf_page_texts(pdf).size());
    // In the JSON text a backslash is written as two, hence four in this literal for each one in
    // the path.
    const std::string event = "{\"event\":\"print\",\"file\":\"D:\\\\星河机场店 2024-03-05 盘点\\\\处理结果\\\\"
                              "4、盘点结束店铺自查提供打印表.xls\",\"pdf\":\"" + files::utf8_of(pdf) + "\",\"pages\":" + pages + "}";
    EXPECT_NE(out.str().find(event), std::string::npos) << event << "\n" << out.str();
    // An empty document would otherwise agree with an event that reports 0 pages.
    EXPECT_NE(pages, "0");
}

int main(int argc, char** argv) {
    // Has to be set before an application object exists, because Qt picks its platform then. A
    // value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
