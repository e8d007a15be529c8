#pragma once
// The printer port of the window: the saved table, laid out and painted by outside/print, as one
// job on the system's default printer. No default printer is the step's failure kNoPrinter.
#include "steps/common/clock.h"
#include "steps/common/printer.h"

namespace window {

class SystemPrinter : public steps::Printer {
public:
    explicit SystemPrinter(steps::Clock clock) : clock_(std::move(clock)) {}
    int print(const std::string& file, const sheet::Sheet& sheet) override;

private:
    steps::Clock clock_;
};

}  // namespace window
