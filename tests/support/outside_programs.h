#pragma once
// What tests that call other programs share: running a command for its output, a checker that is
// missing (a failure under CI, else a skip), and a temporary folder that cleans up after itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

namespace test_support {

inline std::string shell_quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// Runs a command; its standard output, or nothing when it failed.
inline std::optional<std::string> output_of(const std::string& command) {
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string out;
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    return pclose(pipe) == 0 ? std::optional<std::string>(out) : std::nullopt;
}

// For a checker that is missing: under CI the test fails, so that a lost install step cannot pass
// quietly; elsewhere it is skipped. Always true, for `if (...) GTEST_SKIP()`.
inline bool checker_missing(const std::string& what) {
    if (std::getenv("CI")) ADD_FAILURE() << "CI: " << what << " is missing";
    return true;
}

inline bool program_installed(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "stocktake-test-")
        : path_(std::filesystem::temp_directory_path() / (prefix + std::to_string(std::random_device()()))) {
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace test_support
