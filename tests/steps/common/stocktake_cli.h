#pragma once
// stocktake-cli as the tests run it: the program this build made, and the command line that
// drives it. Only a test made by stocktake_cli_test() (tests/CMakeLists.txt) knows the program.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/checkers.h"
#include "tests/support/commands.h"
#include "tests/support/program_folder.h"

#ifndef STOCKTAKE_CLI
#error "a test that runs stocktake-cli is made by stocktake_cli_test() in tests/CMakeLists.txt"
#endif

namespace step_test {

// STOCKTAKE_CLI is the program's path from the test's own folder.
inline std::filesystem::path stocktake_cli() { return (test_support::program_folder() / STOCKTAKE_CLI).lexically_normal(); }

// Whether the program is not there (a build of the test alone): the test fails under CI, so that a
// CLI that no longer builds cannot pass quietly, and is skipped elsewhere.
inline bool stocktake_cli_missing() {
    return !std::filesystem::exists(stocktake_cli()) && test_support::checker_missing("stocktake-cli at " + stocktake_cli().string());
}

// stocktake-cli on drive D: = `drive` with the desktop in `desktop`, its clock at `now`, the
// operator's answers in turn, then `script` ("select 0 click 1 wait … click 3"); given up after
// two minutes. The JSON events come on its standard output.
inline std::string cli_command(const std::filesystem::path& drive, const std::filesystem::path& desktop, const std::string& now,
                               const std::vector<std::string>& answers, const std::string& script) {
    using test_support::quoted;
    std::string command = "timeout 120 " + quoted(stocktake_cli()) + " --drive " + quoted(std::filesystem::path("D=" + drive.string())) +
                          " --desktop " + quoted(desktop) + " --now '" + now + "'";
    for (const std::string& a : answers) command += " --answer '" + a + "'";
    return command + " " + script;
}

}  // namespace step_test
