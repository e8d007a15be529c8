#pragma once
// What the codec benchmarks share: each side (ours, the Python library's) runs in a process of
// its own, prints the processor seconds it measured, and is reported with its peak memory.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/harness.h"

namespace bench {

struct Run {
    double seconds = 1e300;  // the best of the runs
    double wall = 1e300;     // the best wall-clock time, where the side prints one
    long peak_kb = 0;        // the largest of the runs
};

// Runs argv `repeat` times back to back; the first line of each run's output is the processor
// seconds it measured, and may go on with the wall-clock seconds.
inline Run timed_side(int repeat, const std::vector<std::string>& argv) {
    Run run;
    for (int i = 0; i < repeat; ++i) {
        const Measure m = measure(argv);
        if (m.status != 0) {
            std::fprintf(stderr, "failed: %s\n", argv[0].c_str());
            std::exit(1);
        }
        double seconds = 0, wall = 1e300;
        std::sscanf(m.out.c_str(), "%lf %lf", &seconds, &wall);
        run.seconds = std::min(run.seconds, seconds);
        run.wall = std::min(run.wall, wall);
        run.peak_kb = std::max(run.peak_kb, m.peak_kb);
    }
    return run;
}

// The Python side on the same data: `script` writes DATA into THEIRS, then reads our file.
struct PythonSide {
    Run write, read;
};
inline PythonSide python_side(int repeat, const std::string& script, const std::filesystem::path& data,
                              const std::filesystem::path& theirs, const std::filesystem::path& ours) {
    return {timed_side(repeat, {"/usr/bin/python3", script, "write", data.string(), theirs.string()}),
            timed_side(repeat, {"/usr/bin/python3", script, "read", ours.string()})};
}

// What the rates of every line are of: our file's megabytes and the cells of ROWS rows of 9 columns
// (and a header row). Printed as the table's head.
struct Volume {
    double mb, cells;
};
inline Volume print_volume(int rows, int repeat, const std::filesystem::path& ours, const char* python,
                           const std::filesystem::path& theirs) {
    const Volume v{double(std::filesystem::file_size(ours)) / (1 << 20), double(rows + 1) * 9};
    std::printf("%d rows x 9 columns, %.0f cells; our file %.2f MB, %s's %.2f MB; best of %d, processor time\n", rows,
                v.cells, v.mb, python, double(std::filesystem::file_size(theirs)) / (1 << 20), repeat);
    std::printf("(MB/s and the peak ratio use our file's size for every line)\n");
    return v;
}

inline void report(const char* what, const Run& r, double file_mb, double cells) {
    std::printf("%-14s %8.3f s %9.1f MB/s %12.0f cells/s %8.1f MB peak (%.1f x file)", what, r.seconds,
                file_mb / r.seconds, cells / r.seconds, r.peak_kb / 1024.0, r.peak_kb / 1024.0 / file_mb);
    if (r.wall < 1e300) std::printf(", wall %.3f s", r.wall);
    std::printf("\n");
}

}  // namespace bench
