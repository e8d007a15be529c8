#pragma once
// What the step benchmarks share around the job they time: the store on drive D:, the person,
// printer and shell around the step, and the table they report.
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "bench/harness.h"
#include "outside/xlsx/xml_scan.h"
#include "outside/zip/read_ahead.h"
#include "steps/common/printer.h"
#include "steps/common/recording_shell.h"
#include "steps/common/scripted_operator.h"
#include "steps/common/step_env.h"

namespace bench {

// The generated store's workspace, on drive D: as the program sees it.
inline const std::string kStoreRoot = "D:\\星河机场店 2024-03-05 盘点";

// What a timed run of a step has around it: the store on drive D:, a scripted person (who answers
// No to a print question when the bench adds that answer), a printer and a shell that only record.
struct StepRun {
    explicit StepRun(const std::filesystem::path& dir) : fs(drive_d(dir)) {}
    steps::StepEnv env() { return steps::StepEnv{context, op, fs, steps::system_clock(), printer, shell}; }
    files::FileSystem fs;
    steps::StocktakeContext context{"星河机场店 2024-03-05 盘点", "星河机场店", kStoreRoot};
    steps::ScriptedOperator op;
    steps::RecordingPrinter printer;
    steps::RecordingShell shell;
};

// How a run of ours reads .xlsx parts: "" as the program does, "dom" with the scanners off (every
// row through a DOM), "in-turn" with large parts inflated in turn instead of ahead on a thread.
inline void read_xlsx_the_way(const std::string& way) {
    xlsx::set_scanning(way != "dom");
    zip::ReadAhead::set_enabled(way != "in-turn");
}

// The table's header; its last column (`count`: "rows", "codes") holds what each side printed.
inline void print_header(const char* count) {
    std::printf("%-22s %9s %9s %14s %7s\n", "", "wall (s)", "CPU (s)", "peak RSS (MB)", count);
}

// A line of the table for each side.
inline void print_sides(std::initializer_list<std::pair<std::string, const Measure*>> sides) {
    for (const auto& [name, m] : sides)
        std::printf("%-22s %9.3f %9.3f %14.1f %7s%s\n", name.c_str(), m->seconds, m->cpu_seconds, m->peak_kb / 1024.0,
                    m->out.c_str(), m->status == 0 ? "" : "  FAILED");
}

// "<prefix>speed-up: 4.1x wall, 3.9x CPU", and what the .xlsx scanners earn when `dom` ran ours
// with the shelf table's rows through a DOM, and reading ahead when `in_turn` ran it with the
// table's parts inflated in turn.
inline void print_speed_up(const std::string& prefix, const Measure& python, const Measure& ours,
                           const Measure* dom = nullptr, const Measure* in_turn = nullptr) {
    if (ours.seconds <= 0 || ours.cpu_seconds <= 0) return;
    std::printf("%sspeed-up: %.1fx wall, %.1fx CPU", prefix.c_str(), python.seconds / ours.seconds,
                python.cpu_seconds / ours.cpu_seconds);
    if (dom) std::printf(" (%.1fx CPU with the shelf table's rows through a DOM)", python.cpu_seconds / dom->cpu_seconds);
    if (in_turn) std::printf(" (%.1fx wall with its parts inflated in turn)", python.seconds / in_turn->seconds);
    std::printf("\n");
}

// Our side read each way of read_xlsx_the_way: as the program does, rows through a DOM, parts
// inflated in turn (argv given the way as its last argument).
struct ReadWays {
    Measure ours, dom, in_turn;
};
inline ReadWays best_of_each_way(int repeat, std::vector<std::string> argv) {
    ReadWays w;
    w.ours = best_of(repeat, argv);
    argv.push_back("dom");
    w.dom = best_of(repeat, argv);
    argv.back() = "in-turn";
    w.in_turn = best_of(repeat, argv);
    return w;
}

// Our three lines beside the Python side's, then the speed-up; whether every side ran.
inline bool print_each_way(const std::string& step, const ReadWays& w, const Measure& python,
                           const std::string& prefix = "") {
    print_sides({{step + " (stocktake)", &w.ours}, {"  .xlsx rows by DOM", &w.dom}, {"  inflated in turn", &w.in_turn},
                 {"python3 xlrd/xlwt", &python}});
    print_speed_up(prefix, python, w.ours, &w.dom, &w.in_turn);
    return w.ours.status == 0 && w.dom.status == 0 && w.in_turn.status == 0 && python.status == 0;
}

}  // namespace bench
