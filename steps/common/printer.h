#pragma once
// The printer port: prints or previews one saved table, laid out by print::paginate(Printout).
// The window prints to the default printer and shows the preview beside itself; stocktake-cli
// writes a PDF (--print-to) or records; the tests record.
#include <functional>
#include <string>
#include <vector>

#include "clock.h"
#include "outside/print/print_failure.h"
#include "outside/print/printout.h"
#include "outside/sheet/workbook.h"

namespace steps {

// The printout of `sheet` of `workbook`, just saved as `file`, at the step's time `now`.
inline print::Printout printout_of(const sheet::Workbook& workbook, const sheet::Sheet& sheet, const std::string& file,
                                   const LocalTime& now) {
    return {sheet, file, {now.year, now.month, now.day, now.hour, now.minute}, workbook.date1904};
}

class Printer {
public:
    virtual ~Printer() = default;
    // Prints the table with its page setup. Returns the number of pages printed. Throws a
    // print::PrintFailure (no printer, the printer refused, the PDF not written); the step
    // reports it like any other failure.
    virtual int print(const print::Printout&) = 0;
    // Shows the table's pages while its print question is open. Only a courtesy beside the
    // question: it never fails the step.
    virtual void preview(const print::Printout&) = 0;
};

// Records each request and prints nothing.
class RecordingPrinter : public Printer {
public:
    int print(const print::Printout& p) override {
        if (!available) throw print::no_printer();
        printed.push_back(p.file);
        int pages = count_pages ? count_pages(p) : 1;
        if (on_print) on_print(p, pages);
        return pages;
    }
    void preview(const print::Printout& p) override {
        previewed.push_back(p.file);
        if (on_preview) on_preview(p);
    }

    bool available = true;
    std::vector<std::string> printed, previewed;
    std::function<int(const print::Printout&)> count_pages;               // 1 page when not set
    std::function<void(const print::Printout&, int pages)> on_print;      // stocktake-cli's event
    std::function<void(const print::Printout&)> on_preview;               // stocktake-cli's event
};

}  // namespace steps
