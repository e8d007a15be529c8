// .xlsx read and write throughput on a generated stock list (100,000 rows x 9 columns by
// default: Chinese names, 13-digit codes as text), side by side with openpyxl on the same data
// and the same file, each side in a process of its own so that peak memory is that side's alone.
//
//   xlsx_bench [--rows N] [--repeat N] [--keep DIR]
//
// Each measurement runs --repeat times (default 3), alternating; the best time is reported,
// since the machine is shared, with the largest peak memory.
//   xlsx_bench write FILE ROWS | read FILE   (internal: one timed side, prints seconds)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "outside/xlsx/xlsx.h"
#include "stock_list.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

double cpu_seconds() {
    struct rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Wall and CPU seconds of the timed part, as the parent reads them.
struct Stopwatch {
    Clock::time_point wall = Clock::now();
    double cpu = cpu_seconds();
    void print() const {
        std::printf("%.6f %.6f\n", std::chrono::duration<double>(Clock::now() - wall).count(), cpu_seconds() - cpu);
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

int read_side(const fs::path& file) {
    Stopwatch t;
    sheet::Workbook wb = xlsx::read_workbook(read_file(file));
    t.print();
    return wb.sheet(1).last_row() > 1 ? 0 : 1;
}

// The data as openpyxl_side.py takes it.
void write_tsv(const sheet::Workbook& wb, const fs::path& path) {
    std::ofstream out(path, std::ios::binary);
    const sheet::Sheet& s = wb.sheet(1);
    for (int r = 1; r <= s.last_row(); ++r) {
        for (int c = 1; c <= 9; ++c) {
            const sheet::Value& v = s.value(r, c);
            if (c > 1) out << '\t';
            if (sheet::is_number(v)) {
                char buf[40];
                std::snprintf(buf, sizeof buf, "n:%.17g", std::get<double>(v));
                out << buf;
            } else {
                out << sheet::text_of(v);
            }
        }
        out << '\n';
    }
}

struct Run {
    double seconds = 1e300, cpu = 1e300;
    long peak_kb = 0;
};

// Runs a command in a child process; its stdout's first line is the wall and CPU seconds it measured.
void measure(const std::vector<std::string>& argv, Run& run) {
    int pipefd[2];
    if (pipe(pipefd) != 0) std::exit(2);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipefd[1], 1);
        close(pipefd[0]);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    close(pipefd[1]);
    std::string out;
    char buf[256];
    ssize_t n;
    while ((n = read(pipefd[0], buf, sizeof buf)) > 0) out.append(buf, std::size_t(n));
    close(pipefd[0]);
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "failed: %s\n", argv[0].c_str());
        std::exit(1);
    }
    double wall = 0, cpu = 0;
    std::sscanf(out.c_str(), "%lf %lf", &wall, &cpu);
    run.seconds = std::min(run.seconds, wall);
    run.cpu = std::min(run.cpu, cpu);
    run.peak_kb = std::max(run.peak_kb, usage.ru_maxrss);
}

void report(const char* what, const Run& r, double file_mb, double cells) {
    std::printf("%-15s %7.3f s wall %7.3f s CPU %8.1f MB/s %10.0f cells/s %7.1f MB peak (%4.1f x file)\n", what,
                r.seconds, r.cpu, file_mb / r.cpu, cells / r.cpu, r.peak_kb / 1024.0, r.peak_kb / 1024.0 / file_mb);
}

}  // namespace

int main(int argc, char** argv) {
    std::string self = fs::canonical("/proc/self/exe").string();
    if (argc >= 3 && std::string(argv[1]) == "write") return write_side(argv[2], std::atoi(argv[3]));
    if (argc >= 3 && std::string(argv[1]) == "read") return read_side(argv[2]);

    int rows = 100000, repeat = 3;
    fs::path dir;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--rows") rows = std::atoi(argv[i + 1]);
        else if (a == "--repeat") repeat = std::atoi(argv[i + 1]);
        else if (a == "--keep") dir = argv[i + 1];
    }
    bool keep = !dir.empty();
    if (!keep) dir = fs::temp_directory_path() / ("xlsx-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path ours = dir / "ours.xlsx", theirs = dir / "openpyxl.xlsx", data = dir / "data.tsv";
    write_tsv(xlsx_bench::stock_list(rows), data);
    std::string script = std::string(STOCKTAKE_SOURCE_DIR) + "/bench/xlsx/openpyxl_side.py";

    Run our_write, our_read, py_write, py_read;
    for (int i = 0; i < repeat; ++i) {
        measure({self, "write", ours.string(), std::to_string(rows)}, our_write);
        measure({"/usr/bin/python3", script, "write", data.string(), theirs.string()}, py_write);
        measure({self, "read", ours.string()}, our_read);
        measure({"/usr/bin/python3", script, "read", ours.string()}, py_read);
    }
    double mb = double(fs::file_size(ours)) / (1 << 20);
    double cells = double(rows + 1) * 9;
    std::printf("%d rows x 9 columns, %.0f cells; our file %.2f MB, openpyxl's %.2f MB; best of %d\n", rows, cells, mb,
                double(fs::file_size(theirs)) / (1 << 20), repeat);
    std::printf("(throughput from CPU time, the machine being shared; MB/s and the peak ratio use our file's size)\n");
    report("xlsx write", our_write, mb, cells);
    report("openpyxl write", py_write, mb, cells);
    report("xlsx read", our_read, mb, cells);
    report("openpyxl read", py_read, mb, cells);
    std::printf("speed-up (CPU): write %.1fx, read %.1fx\n", py_write.cpu / our_write.cpu, py_read.cpu / our_read.cpu);
    if (!keep) fs::remove_all(dir);
    return 0;
}
