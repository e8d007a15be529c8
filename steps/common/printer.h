#pragma once
// The printer port: prints one saved table. The window prints to the default printer,
// stocktake-cli to a PDF (--print-to) or to a recording printer, the tests to a recording printer.
#include <functional>
#include <string>
#include <vector>

#include "outside/sheet/sheet.h"
#include "step_failure.h"

namespace steps {

class Printer {
public:
    virtual ~Printer() = default;
    // Prints the sheet just saved as `file` (a system path, Windows form), with its page setup.
    // Returns the number of pages printed. Throws a StepError (kNoPrinter) when no printer is
    // available; the step reports it like any other failure.
    virtual int print(const std::string& file, const sheet::Sheet& sheet) = 0;
};

inline constexpr int kNoPrinter = 1004;
inline constexpr const char* kNoPrinterText = "没有可用的打印机";

// Records each request and prints nothing.
class RecordingPrinter : public Printer {
public:
    int print(const std::string& file, const sheet::Sheet& sheet) override {
        if (!available) throw StepError(kNoPrinter, kNoPrinterText);
        printed.push_back(file);
        int pages = count_pages ? count_pages(sheet) : 1;
        if (on_print) on_print(file, pages);
        return pages;
    }

    bool available = true;
    std::vector<std::string> printed;
    std::function<int(const sheet::Sheet&)> count_pages;               // 1 page when not set
    std::function<void(const std::string& file, int pages)> on_print;  // stocktake-cli's event
};

}  // namespace steps
