// A 3,000-row print table to PDF: ours (read the saved .xls, lay out the pages, paint them with
// Qt into a PDF) beside LibreOffice's `soffice --headless --convert-to pdf` of the same file, in
// the same run, each side in a process of its own.
//
//   print_bench [--rows N] [--repeat N] [--keep DIR]
//
// The table is the self-check table of button 6 laid out by the steps' own finishing (title,
// header, bands, borders, fitted rows, page setup) and saved by our .xls writer. Each side runs
// --repeat times (default 3) after one run that is not counted (LibreOffice makes its profile,
// both fill their font caches); the best wall time is reported with its processor time and the
// largest peak memory. Wall time includes each program's start, LibreOffice's about a second.
//   print_bench pdf IN.xls OUT.pdf     (internal: our side; prints seconds, then its stages)
#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/harness.h"
#include "outside/print/outputs.h"
#include "outside/print/paginate.h"
#include "outside/xls/xls.h"
#include "steps/common/recording_shell.h"
#include "steps/common/scripted_operator.h"
#include "steps/common/print_table.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Button 6's table before its finishing: the self-check headers in row 1, then the item rows.
sheet::Workbook self_check_sheet(int rows) {
    sheet::Workbook book = sheet::Workbook::with_one_sheet("差异处理单");
    sheet::Sheet& s = book.sheet(1);
    const char* headers[] = {"行号", "货架号", "类别名称", "货号", "品名", "盈亏金额(进价)", "盘点数量",
                             "盈亏数量", "上次盈亏数量", "复查数量", "店铺提供原因"};
    for (int c = 1; c <= 11; ++c) s.set_value(1, c, std::string(headers[c - 1]));
    const char* categories[] = {"饮料", "零食", "日用品", "冷藏", "香烟"};
    for (int r = 2; r <= rows + 1; ++r) {
        const long g = r * 7919L;
        s.set_value(r, 1, double(r - 1));
        s.set_value(r, 2, "A" + std::to_string(g % 40) + "货架/B" + std::to_string(g % 13) + "货架");
        s.set_value(r, 3, std::string(categories[g % 5]));
        s.set_value(r, 4, std::to_string(6900000000000L + g % 100000));
        s.set_value(r, 5, "商品" + std::to_string(g % 100000) + " 冰红茶柠檬味");
        s.set_value(r, 6, double(g % 4000) / 100 - 20);
        s.set_value(r, 7, double(g % 60));
        s.set_value(r, 8, double(g % 41) - 20);
        s.set_value(r, 9, double(g % 7) - 3);
    }
    return book;
}

fs::path make_table(const fs::path& dir, int rows) {
    sheet::Workbook book = self_check_sheet(rows);
    files::Drives drives;
    drives.map('D', dir);
    files::FileSystem fs(drives);
    steps::StocktakeContext context{"星河机场店 2024-03-05 盘点", "星河机场店", "D:\\星河机场店 2024-03-05 盘点"};
    steps::ScriptedOperator op;
    steps::RecordingPrinter printer;
    steps::RecordingShell shell;
    steps::StepEnv env{context, op, fs, [] { return steps::LocalTime{2024, 3, 5, 21, 7, 45}; }, printer, shell};
    steps::打印表排版(env, book.sheet(1), steps::kSelfCheckTable, [](const sheet::Sheet& s) { return s.last_row_in(4); });
    const fs::path file = dir / "table.xls";
    std::ofstream(file, std::ios::binary) << xls::write_workbook(book);
    return file;
}

int our_side(int argc, char** argv) {
    const auto start = Clock::now();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const double started = since(start);
    auto t = Clock::now();
    const sheet::Workbook book = xls::read_workbook(bench::read_as_the_program_does(argv[2]));
    const double read = since(t);
    t = Clock::now();
    const print::Document doc = print::paginate(book.sheet(1), {"table.xls", "", {2024, 3, 5, 21, 8}, false});
    const double laid_out = since(t);
    t = Clock::now();
    print::write_pdf(doc, argv[3], "table");
    const double painted = since(t);
    std::printf("%.3f\nQt start %.3f s, read %.3f s, pages %.3f s, paint %.3f s, %zu pages\n", since(start), started, read,
                laid_out, painted, doc.pages.size());
    return 0;
}

std::string pdf_pages(const fs::path& pdf) {
    FILE* p = popen(("pdfinfo '" + pdf.string() + "' 2>/dev/null | sed -n 's/^Pages: *//p'").c_str(), "r");
    if (!p) return "?";
    char buf[32] = {};
    std::string pages = fgets(buf, sizeof buf, p) ? std::string(buf) : "?";
    pclose(p);
    while (!pages.empty() && pages.back() == '\n') pages.pop_back();
    return pages;
}

void report(const char* side, const bench::Measure& m, const fs::path& pdf) {
    std::printf("%-12s %7.2f s wall %7.2f s cpu %8.1f MB peak %6s pages\n", side, m.seconds, m.cpu_seconds, m.peak_kb / 1024.0,
                pdf_pages(pdf).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "pdf") return our_side(argc, argv);
    int rows = 3000;
    const bench::Options o = bench::parse_options(argc, argv, {{"--rows", &rows}});
    const fs::path dir = bench::work_folder(o, "print-bench");
    const fs::path table = make_table(dir, rows);
    const std::string soffice = "/usr/bin/soffice";
    const fs::path ours_pdf = dir / "ours.pdf", lo_dir = dir / "libreoffice";
    const std::vector<std::string> ours = {fs::canonical("/proc/self/exe").string(), "pdf", table.string(), ours_pdf.string()};
    const std::vector<std::string> lo = {soffice, "-env:UserInstallation=file://" + (dir / "lo-profile").string(), "--headless",
                                         "--convert-to", "pdf", "--outdir", lo_dir.string(), table.string()};
    std::printf("%d rows, %.0f KB .xls, best of %d runs\n", rows, fs::file_size(table) / 1024.0, o.repeat);
    const bench::Measure best_ours = bench::best_of(o.repeat, ours, 1);
    if (best_ours.status != 0) return std::fprintf(stderr, "our side failed\n"), 1;
    const bench::Measure best_lo = fs::exists(soffice) ? bench::best_of(o.repeat, lo, 1) : bench::Measure{};
    if (fs::exists(soffice) && best_lo.status != 0) return std::fprintf(stderr, "soffice failed\n"), 1;
    report("ours", best_ours, ours_pdf);
    const auto nl = best_ours.out.find('\n');
    if (nl != std::string::npos) std::printf("             %s\n", best_ours.out.substr(nl + 1).c_str());
    if (fs::exists(soffice)) report("LibreOffice", best_lo, lo_dir / "table.pdf");
    else std::printf("LibreOffice  not installed (/usr/bin/soffice)\n");
    bench::done_with(o, dir);
    return 0;
}
