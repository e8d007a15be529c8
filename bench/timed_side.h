#pragma once
// What the codec benchmarks share: each side (ours, the Python library's) runs in a process of
// its own, prints the seconds it measured, and is reported with its peak memory.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "outside/files/files.h"

namespace bench {

// Processor time of this process: on a shared machine, wall-clock time measures the neighbours
// as much as the code (the Python sides use time.process_time() likewise).
inline double process_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

struct Run {
    double seconds = 1e300;  // the best of the runs
    double wall = 1e300;     // the best wall-clock time, where the side prints one
    long peak_kb = 0;        // the largest of the runs
};

// Runs argv in a child process; the first line of its output is the processor seconds it
// measured, and may go on with the wall-clock seconds.
inline void measure(const std::vector<std::string>& argv, Run& run) {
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
    double seconds = 0, wall = 1e300;
    std::sscanf(out.c_str(), "%lf %lf", &seconds, &wall);
    run.seconds = std::min(run.seconds, seconds);
    run.wall = std::min(run.wall, wall);
    run.peak_kb = std::max(run.peak_kb, usage.ru_maxrss);
}

// What both codec benchmarks take: [--rows N] [--repeat N] [--keep DIR]; without --keep, a
// scratch folder named after the benchmark, removed at the end.
struct Options {
    int rows = 100000;
    int repeat = 3;
    std::filesystem::path dir;
    bool keep = false;
};

inline Options options(int argc, char** argv, const std::string& scratch_name) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--rows") o.rows = std::atoi(argv[i + 1]);
        else if (a == "--repeat") o.repeat = std::atoi(argv[i + 1]);
        else if (a == "--keep") o.dir = argv[i + 1];
    }
    o.keep = !o.dir.empty();
    if (!o.keep) o.dir = std::filesystem::temp_directory_path() / (scratch_name + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(o.dir);
    return o;
}

// A file's bytes as the steps read an export: through the file service, the file on drive D:.
inline std::string read_as_the_program_does(const std::filesystem::path& file) {
    files::Drives drives;
    drives.map('D', file.parent_path());
    return files::FileSystem(drives).read_bytes("D:\\" + file.filename().string());
}

inline void report(const char* what, const Run& r, double file_mb, double cells) {
    std::printf("%-14s %8.3f s %9.1f MB/s %12.0f cells/s %8.1f MB peak (%.1f x file)", what, r.seconds,
                file_mb / r.seconds, cells / r.seconds, r.peak_kb / 1024.0, r.peak_kb / 1024.0 / file_mb);
    if (r.wall < 1e300) std::printf(", wall %.3f s", r.wall);
    std::printf("\n");
}

}  // namespace bench
