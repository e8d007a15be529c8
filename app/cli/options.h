#pragma once
// The command line of stocktake-cli: options, then the actions run in order in one process.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "steps/common/clock.h"

namespace cli {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Action {
    enum class Kind { Select, Type, Custom, Click, Wait };
    Kind kind;
    std::string text;  // Type, Custom, Wait
    int number = 0;    // Select: list index 0 to 4; Click: button 1 to 7
};

// How long `wait PATH` waits before the run ends with a usage error (exit status 2), so that a
// script whose file never comes does not hang: ten minutes, time enough to export by hand.
inline constexpr int kDefaultWaitLimitSeconds = 600;

struct Options {
    std::vector<std::pair<char, std::filesystem::path>> drives;  // --drive X=DIR
    std::optional<std::filesystem::path> desktop;
    std::optional<steps::LocalTime> now;
    std::vector<std::string> answers;
    std::optional<std::filesystem::path> print_to;
    int wait_limit_seconds = kDefaultWaitLimitSeconds;  // --wait-limit SECONDS
    std::vector<Action> actions;
};

// Arguments after the program name, UTF-8. Throws UsageError.
Options parse_options(const std::vector<std::string>& args);

// "YYYY-MM-DD HH:MM:SS"; none when the text is not a valid date and time.
std::optional<steps::LocalTime> parse_now(const std::string& text);

inline constexpr const char* kUsage =
    "usage: stocktake-cli [--drive X=DIR]... [--desktop DIR] [--now \"YYYY-MM-DD HH:MM:SS\"]\n"
    "                     [--answer yes|no|cancel|text:STRING]... [--print-to DIR]\n"
    "                     [--wait-limit SECONDS] ACTION...\n"
    "actions: select N | type TEXT | custom TEXT | click N | wait PATH\n"
    "wait PATH blocks until PATH exists, at most --wait-limit seconds (default 600); then the run\n"
    "ends with exit status 2, as after a usage error.\n";

}  // namespace cli
