#pragma once
// What the step benchmarks share around the job they time: their options (the store's sizes,
// --repeat N, --keep DIR), the folder the store is generated in, each side's runs, and the table
// they report.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "bench/child_process.h"
#include "outside/files/files.h"
#include "outside/xlsx/xml_scan.h"
#include "outside/zip/read_ahead.h"
#include "steps/common/printer.h"
#include "steps/common/recording_shell.h"
#include "steps/common/scripted_operator.h"
#include "steps/common/step_env.h"

namespace bench {

struct Options {
    int repeat = 3;     // runs of each side; the best is reported
    std::string keep;   // a folder to generate the store in and leave behind
};

// "--rows 3000 --repeat 5": each size named in `sizes` sets its int; unknown options are ignored.
inline Options parse_options(int argc, char** argv, std::initializer_list<std::pair<const char*, int*>> sizes) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string opt = argv[i], val = argv[i + 1];
        if (opt == "--repeat") o.repeat = std::max(1, std::stoi(val));
        else if (opt == "--keep") o.keep = val;
        else
            for (const auto& [name, value] : sizes)
                if (opt == name) *value = std::stoi(val);
    }
    return o;
}

// The generated store's workspace, on drive D: as the program sees it.
inline const std::string kStoreRoot = "D:\\星河机场店 2024-03-05 盘点";

// The folder a store is generated in, as drive D:.
inline files::FileSystem drive_d(const std::filesystem::path& dir) {
    files::Drives d;
    d.map('D', dir);
    return files::FileSystem(d);
}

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

// An empty folder for the store: --keep's, or `name`-PID under the temporary folder.
inline std::filesystem::path store_folder(const Options& o, const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path dir = o.keep.empty() ? fs::temp_directory_path() / (name + "-" + std::to_string(::getpid())) : fs::path(o.keep);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Removes the store unless --keep asked for it.
inline void done_with(const Options& o, const std::filesystem::path& dir) {
    if (o.keep.empty()) std::filesystem::remove_all(dir);
}

// One side's runs back to back, so that neither side starts in the memory the other has just
// churned through: the fastest, with the largest peak memory.
inline Measure best_of(int repeat, const std::vector<std::string>& argv) {
    Measure best;
    for (int run = 0; run < repeat; ++run) keep_best(best, measure(argv), run);
    return best;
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

}  // namespace bench
