#pragma once
// What every benchmark shares: its options (its sizes, --repeat N, --keep DIR), the folder it
// works in, and each side run as a child process (wall and processor time, peak memory and what
// it printed), so that each side's peak memory is its own.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "outside/files/files.h"

namespace bench {

struct Options {
    int repeat = 3;     // runs of each side; the best is reported
    std::string keep;   // a folder to work in and leave behind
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

// An empty folder to work in: --keep's, or `name`-PID under the temporary folder.
inline std::filesystem::path work_folder(const Options& o, const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path dir = o.keep.empty() ? fs::temp_directory_path() / (name + "-" + std::to_string(::getpid())) : fs::path(o.keep);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Removes the folder unless --keep asked for it.
inline void done_with(const Options& o, const std::filesystem::path& dir) {
    if (o.keep.empty()) std::filesystem::remove_all(dir);
}

// A folder as drive D:, as the program sees the store.
inline files::FileSystem drive_d(const std::filesystem::path& dir) {
    files::Drives d;
    d.map('D', dir);
    return files::FileSystem(d);
}

// A file's bytes as the steps read an export: through the file service, the file on drive D:.
inline std::string read_as_the_program_does(const std::filesystem::path& file) {
    return drive_d(file.parent_path()).read_bytes("D:\\" + file.filename().string());
}

// Processor time of this process: on a shared machine, wall-clock time measures the neighbours
// as much as the code (the Python sides use time.process_time() likewise).
inline double process_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

struct Measure {
    double seconds = 0;
    double cpu_seconds = 0;  // user + system: what the run cost, whatever else the machine does
    long peak_kb = 0;
    int status = -1;
    std::string out;
};

// Runs argv in a child process; wall time, the child's peak resident memory and its output.
inline Measure measure(const std::vector<std::string>& argv) {
    int pipe_fd[2];
    if (::pipe(pipe_fd) != 0) return {};
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipe_fd[1], 1);
        ::close(pipe_fd[0]);
        ::close(pipe_fd[1]);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        std::_Exit(127);
    }
    ::close(pipe_fd[1]);
    Measure m;
    char buf[256];
    for (ssize_t n; (n = ::read(pipe_fd[0], buf, sizeof buf)) > 0;) m.out.append(buf, std::size_t(n));
    ::close(pipe_fd[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    m.peak_kb = usage.ru_maxrss;
    m.cpu_seconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                    double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    m.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    while (!m.out.empty() && (m.out.back() == '\n' || m.out.back() == '\r')) m.out.pop_back();
    return m;
}

// One side's runs back to back, so that neither side starts in the memory the other has just
// churned through: the fastest, with the largest peak memory. `warm_up` runs go first and are not
// counted (a program that makes its profile or fills its caches on its first start); a run that
// fails ends the side, its status kept.
inline Measure best_of(int repeat, const std::vector<std::string>& argv, int warm_up = 0) {
    for (int run = 0; run < warm_up; ++run)
        if (Measure m = measure(argv); m.status != 0) return m;
    Measure best;
    for (int run = 0; run < repeat; ++run) {
        Measure m = measure(argv);
        const long peak = std::max(best.peak_kb, m.peak_kb);
        if (run == 0 || m.seconds < best.seconds || m.status != 0) best = std::move(m);
        best.peak_kb = peak;
        if (best.status != 0) break;
    }
    return best;
}

}  // namespace bench
