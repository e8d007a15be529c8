// .xls read and write throughput on the generated stock list of the .xlsx benchmark (100,000
// rows x 9 columns by default: Chinese names, 13-digit codes as text), split over two sheets as
// .xls holds 65,536 rows a sheet; side by side with xlwt writing and xlrd reading the same data
// in the same run, each side in a process of its own so that peak memory is that side's alone.
//
//   xls_bench [--rows N] [--repeat N] [--keep DIR]
//
// Each measurement runs --repeat times (default 3), alternating; the best processor time is
// reported, with the largest peak memory.
//   xls_bench write FILE ROWS | read FILE   (internal: one timed side, prints seconds)
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/timed_side.h"
#include "bench/xlsx/stock_list.h"
#include "outside/memory/process_memory.h"
#include "outside/xls/xls.h"

namespace {

namespace fs = std::filesystem;
constexpr int kXlsRows = 65536;

// The stock list with the rows past 65,536 moved to a second sheet.
sheet::Workbook stock_list(int rows) {
    sheet::Workbook wb = xlsx_bench::stock_list(rows);
    sheet::Sheet& first = wb.sheet(1);
    int last = first.last_row();
    if (last > kXlsRows) {
        sheet::Sheet& second = wb.add_sheet("库存2");
        sheet::copy_range(first, {kXlsRows + 1, 1, last, 9}, second, 1, 1);
        first.delete_rows(kXlsRows + 1, last - kXlsRows);
    }
    return wb;
}

double seconds_since(double t) { return bench::process_seconds() - t; }

int write_side(const fs::path& file, int rows) {
    sheet::Workbook wb = stock_list(rows);
    auto t = bench::process_seconds();
    std::string bytes = xls::write_workbook(wb);
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    std::printf("%.6f\n", seconds_since(t));
    return 0;
}

int read_side(const fs::path& file) {
    auto t = bench::process_seconds();
    sheet::Workbook wb = xls::read_workbook(bench::read_as_the_program_does(file));
    std::printf("%.6f\n", seconds_since(t));
    return wb.sheet(1).last_row() > 1 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    memory::keep_freed_memory();  // as the program does when it starts
    std::string self = fs::canonical("/proc/self/exe").string();
    if (argc >= 3 && std::string(argv[1]) == "write") return write_side(argv[2], std::atoi(argv[3]));
    if (argc >= 3 && std::string(argv[1]) == "read") return read_side(argv[2]);

    int rows = 100000;
    const bench::Options options = bench::parse_options(argc, argv, {{"--rows", &rows}});
    const int repeat = options.repeat;
    const fs::path dir = bench::work_folder(options, "xls-bench");
    fs::path ours = dir / "ours.xls", theirs = dir / "xlwt.xls", data = dir / "data.tsv";
    xlsx_bench::write_stock_tsv(stock_list(rows), data);
    std::string script = std::string(STOCKTAKE_SOURCE_DIR) + "/bench/xls/xlrd_xlwt_side.py";

    // Each side's runs back to back: right after a Python side has churned through 230 MB, the
    // system is still gathering the large pages our side asks for, which says more about the
    // neighbour than about either program.
    const bench::Run our_write = bench::timed_side(repeat, {self, "write", ours.string(), std::to_string(rows)});
    const bench::Run our_read = bench::timed_side(repeat, {self, "read", ours.string()});
    const bench::PythonSide python = bench::python_side(repeat, script, data, theirs, ours);
    const auto [mb, cells] = bench::print_volume(rows, repeat, ours, "xlwt", theirs);
    bench::report("xls write", our_write, mb, cells);
    bench::report("xlwt write", python.write, mb, cells);
    bench::report("xls read", our_read, mb, cells);
    bench::report("xlrd read", python.read, mb, cells);
    std::printf("speed-up: write %.1fx, read %.1fx\n", python.write.seconds / our_write.seconds,
                python.read.seconds / our_read.seconds);
    bench::done_with(options, dir);
    return 0;
}
