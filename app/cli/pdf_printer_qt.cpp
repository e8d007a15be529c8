#include <QGuiApplication>
#include <memory>

#include "outside/files/native_path.h"
#include "outside/print/outputs.h"
#include "pdf_printer.h"

namespace cli {

namespace {

// Fonts and painting need a Qt application; a command-line run has none and may have no display.
void ensure_gui() {
    if (QCoreApplication::instance()) return;
#ifndef _WIN32
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    static int argc = 1;
    static char name[] = "stocktake-cli";
    static char* argv[] = {name, nullptr};
    // Never destroyed: a Qt application torn down among the program's other statics may crash.
    static QGuiApplication* application = new QGuiApplication(argc, argv);
    (void)application;
}

class PdfPrinter : public steps::Printer {
public:
    PdfPrinter(std::filesystem::path dir, PdfPrinted on_print, Previewed on_preview)
        : dir_(std::move(dir)), on_print_(std::move(on_print)), on_preview_(std::move(on_preview)) {}

    int print(const print::Printout& p) override {
        ensure_gui();
        const std::filesystem::path pdf = dir_ / files::native_path(p.title() + ".pdf");
        std::error_code ec;
        std::filesystem::create_directories(dir_, ec);
        const int pages = print::write_pdf(print::paginate(p), pdf, p.title());
        if (on_print_) on_print_(p.file, pages > 0 ? std::optional(files::utf8_of(pdf)) : std::nullopt, pages);
        return pages;
    }
    void preview(const print::Printout& p) override {
        if (on_preview_) on_preview_(p);
    }

private:
    std::filesystem::path dir_;
    PdfPrinted on_print_;
    Previewed on_preview_;
};

}  // namespace

std::unique_ptr<steps::Printer> pdf_printer(std::filesystem::path dir, PdfPrinted on_print, Previewed on_preview) {
    return std::make_unique<PdfPrinter>(std::move(dir), std::move(on_print), std::move(on_preview));
}

}  // namespace cli
