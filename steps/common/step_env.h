#pragma once
// What a step receives: the stocktake context, the person, the printer, the files, the shell, the
// clock and the timer of timed waits.
#include <chrono>
#include <functional>
#include <thread>

#include "clock.h"
#include "context.h"
#include "operator.h"
#include "outside/files/files.h"
#include "outside/files/shell.h"
#include "printer.h"

namespace steps {

// Elapsed time for a timed wait, apart from the local clock (which may be set back or fixed by a
// script): a monotonic clock and a short nap between the window's turns. Tests replace both, so
// that a wait of seconds passes at once.
struct WaitTimer {
    std::function<std::chrono::steady_clock::time_point()> now = [] { return std::chrono::steady_clock::now(); };
    std::function<void(std::chrono::milliseconds)> nap = [](std::chrono::milliseconds d) {
        std::this_thread::sleep_for(d);
    };
};

struct StepEnv {
    const StocktakeContext& context;
    Operator& op;
    const files::FileSystem& files;
    Clock clock;
    Printer& printer;
    files::Shell& shell;
    WaitTimer timer = {};
};

}  // namespace steps
