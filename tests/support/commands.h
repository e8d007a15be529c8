#pragma once
// Other programs as the tests run them: a command line through /bin/sh with its output and exit
// status, and the outside checkers (python with xlrd, xlwt, openpyxl; LibreOffice; unzip;
// pdftotext; lnkinfo). They are Linux programs: under Windows no command runs, and every checker is
// missing (checkers.h).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include "tests/support/checkers.h"

namespace test_support {

struct Outcome {
    int status = -1;  // the exit status; -1 when it did not run or did not exit
    std::string out;  // its standard output (add 2>&1 for the errors too)
};

inline Outcome run_command(const std::string& command) {
    Outcome r;
#ifndef _WIN32
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
    const int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
#else
    (void)command;
#endif
    return r;
}

// Its standard output when it exits with 0; its errors go nowhere.
inline std::optional<std::string> output_of(const std::string& command) {
    Outcome r = run_command(command + " 2>/dev/null");
    if (r.status != 0) return std::nullopt;
    return std::move(r.out);
}

// A path as one word of a /bin/sh command line (our temporary paths hold no single quote).
inline std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline bool program_installed(const std::string& name) {
    return run_command("command -v " + name + " >/dev/null 2>&1").status == 0;
}

// The independent checkers' Python (xlrd, xlwt, openpyxl), not whichever python3 comes first.
inline const std::string kPython = "/usr/bin/python3";

// "xlrd, xlwt": whether kPython imports them all.
inline bool python_has(const std::string& modules) { return output_of(kPython + " -c 'import " + modules + "'").has_value(); }

// The lines a Python checker prints for `what` of `file`, or one line saying it failed.
inline std::vector<std::string> script_lines(const std::filesystem::path& script, const std::string& what,
                                             const std::filesystem::path& file) {
    auto out = output_of(kPython + " " + quoted(script) + " " + what + " " + quoted(file));
    if (!out) return {script.filename().string() + " failed on " + file.string()};
    return lines_of(*out);
}

// For `if (...) GTEST_SKIP()`: whether kPython lacks one of `modules`, or the program `name` is not
// installed; under CI the test then fails (checkers.h).
inline bool python_missing(const std::string& modules) {
    return !python_has(modules) && checker_missing(kPython + " with " + modules);
}
inline bool program_missing(const std::string& name) { return !program_installed(name) && checker_missing(name); }

// Waits until `p` exists (what a program makes while the test puts files beside it).
inline bool wait_for(const std::filesystem::path& p, std::chrono::seconds limit = std::chrono::seconds(60)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!std::filesystem::exists(p)) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

}  // namespace test_support
