// .xlsx read and write throughput on a generated stock list (100,000 rows x 9 columns by
// default: Chinese names, 13-digit codes as text), side by side with openpyxl on the same data
// and the same file, each side in a process of its own so that peak memory is that side's alone.
//
//   xlsx_bench [--rows N] [--repeat N] [--keep DIR]
//
// Each measurement runs --repeat times (default 3), one side's runs after the other's; the best time is reported,
// since the machine is shared, with the largest peak memory.
// Our read is measured also with the worksheet and shared-string scanners turned off (every row
// through a DOM), and with the large parts inflated in turn instead of ahead on a thread of their
// own (processor time is then the same or less, wall-clock time more), the figures those earn
// their place with.
//   xlsx_bench write FILE ROWS | read FILE | read-dom FILE | read-in-turn FILE
//   (internal: one timed side, prints processor seconds, and wall-clock seconds for a read)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/timed_side.h"
#include "outside/xlsx/xlsx.h"
#include "outside/xlsx/xml_scan.h"
#include "outside/zip/read_ahead.h"
#include "stock_list.h"

namespace {

namespace fs = std::filesystem;

// Processor seconds of the timed part, as the parent reads them.
struct Stopwatch {
    double start = bench::process_seconds();
    std::chrono::steady_clock::time_point wall_start = std::chrono::steady_clock::now();
    void print() const { std::printf("%.6f\n", bench::process_seconds() - start); }
    void print_with_wall() const {
        std::printf("%.6f %.6f\n", bench::process_seconds() - start,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count());
    }
};

int write_side(const fs::path& file, int rows) {
    sheet::Workbook wb = xlsx_bench::stock_list(rows);
    Stopwatch t;
    std::string bytes = xlsx::write_workbook(wb);
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    t.print();
    return 0;
}

int read_side(const fs::path& file, bool scanners, bool ahead) {
    xlsx::set_scanning(scanners);
    zip::ReadAhead::set_enabled(ahead);
    Stopwatch t;
    sheet::Workbook wb = xlsx::read_workbook(bench::read_as_the_program_does(file));
    t.print_with_wall();
    return wb.sheet(1).last_row() > 1 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string self = fs::canonical("/proc/self/exe").string();
    if (argc >= 3 && std::string(argv[1]) == "write") return write_side(argv[2], std::atoi(argv[3]));
    if (argc >= 3 && std::string(argv[1]) == "read") return read_side(argv[2], true, true);
    if (argc >= 3 && std::string(argv[1]) == "read-dom") return read_side(argv[2], false, true);
    if (argc >= 3 && std::string(argv[1]) == "read-in-turn") return read_side(argv[2], true, false);

    int rows = 100000;
    const bench::Options options = bench::parse_options(argc, argv, {{"--rows", &rows}});
    const int repeat = options.repeat;
    const fs::path dir = bench::work_folder(options, "xlsx-bench");
    fs::path ours = dir / "ours.xlsx", theirs = dir / "openpyxl.xlsx", data = dir / "data.tsv";
    xlsx_bench::write_stock_tsv(xlsx_bench::stock_list(rows), data);
    std::string script = std::string(STOCKTAKE_SOURCE_DIR) + "/bench/xlsx/openpyxl_side.py";

    // Each side's runs back to back, as in the .xls benchmark.
    const bench::Run our_write = bench::timed_side(repeat, {self, "write", ours.string(), std::to_string(rows)});
    const bench::Run our_read = bench::timed_side(repeat, {self, "read", ours.string()});
    const bench::Run our_read_dom = bench::timed_side(repeat, {self, "read-dom", ours.string()});
    const bench::Run our_read_in_turn = bench::timed_side(repeat, {self, "read-in-turn", ours.string()});
    const bench::PythonSide python = bench::python_side(repeat, script, data, theirs, ours);
    const auto [mb, cells] = bench::print_volume(rows, repeat, ours, "openpyxl", theirs);
    bench::report("xlsx write", our_write, mb, cells);
    bench::report("openpyxl write", python.write, mb, cells);
    bench::report("xlsx read", our_read, mb, cells);
    bench::report("  DOM only", our_read_dom, mb, cells);
    bench::report("  in turn", our_read_in_turn, mb, cells);
    bench::report("openpyxl read", python.read, mb, cells);
    std::printf("speed-up (CPU): write %.1fx, read %.1fx (%.1fx with rows through a DOM)\n",
                python.write.seconds / our_write.seconds, python.read.seconds / our_read.seconds,
                python.read.seconds / our_read_dom.seconds);
    bench::done_with(options, dir);
    return 0;
}
