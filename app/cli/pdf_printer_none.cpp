// The core without Qt (the MinGW build): nothing can paint a page, so no printer is available.
#include "pdf_printer.h"

namespace cli {

namespace {
class NoPdfPrinter : public steps::Printer {
public:
    int print(const std::string&, const sheet::Sheet&) override {
        throw steps::StepError(steps::kNoPrinter, steps::kNoPrinterText);
    }
};
}  // namespace

std::unique_ptr<steps::Printer> pdf_printer(std::filesystem::path, steps::Clock, PdfPrinted) {
    return std::make_unique<NoPdfPrinter>();
}

}  // namespace cli
