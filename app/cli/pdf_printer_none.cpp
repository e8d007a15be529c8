// The core without Qt (the MinGW build): nothing can paint a page, so no printer is available.
#include "pdf_printer.h"

namespace cli {

namespace {
class NoPdfPrinter : public steps::Printer {
public:
    explicit NoPdfPrinter(Previewed on_preview) : on_preview_(std::move(on_preview)) {}
    int print(const print::Printout&) override { throw print::no_printer(); }
    void preview(const print::Printout& p) override {
        if (on_preview_) on_preview_(p);
    }

private:
    Previewed on_preview_;
};
}  // namespace

std::unique_ptr<steps::Printer> pdf_printer(std::filesystem::path, PdfPrinted, Previewed on_preview) {
    return std::make_unique<NoPdfPrinter>(std::move(on_preview));
}

}  // namespace cli
