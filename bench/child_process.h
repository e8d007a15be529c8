#pragma once
// One benchmark side run as a child process: its wall and processor time, its peak memory and what
// it printed, so that each side's peak memory is its own.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace bench {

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

// Keeps the fastest of a side's runs, with the largest peak memory of all of them.
inline void keep_best(Measure& best, Measure m, int run) {
    const long peak = std::max(best.peak_kb, m.peak_kb);
    if (run == 0 || m.seconds < best.seconds) best = std::move(m);
    best.peak_kb = peak;
}

}  // namespace bench
