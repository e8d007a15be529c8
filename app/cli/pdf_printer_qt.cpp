#include <QGuiApplication>
#include <memory>

#include "app/printing.h"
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
    PdfPrinter(std::filesystem::path dir, steps::Clock clock, PdfPrinted on_print)
        : dir_(std::move(dir)), clock_(std::move(clock)), on_print_(std::move(on_print)) {}

    int print(const std::string& file, const sheet::Sheet& sheet) override {
        ensure_gui();
        const print::Document doc = print::paginate(sheet, app::print_job(file, clock_()));
        const std::filesystem::path pdf = dir_ / files::native_path(app::table_stem(file) + ".pdf");
        std::error_code ec;
        std::filesystem::create_directories(dir_, ec);
        const int pages = print::write_pdf(doc, pdf, app::table_stem(file));
        if (on_print_) on_print_(file, pages > 0 ? std::optional(files::utf8_of(pdf)) : std::nullopt, pages);
        return pages;
    }

private:
    std::filesystem::path dir_;
    steps::Clock clock_;
    PdfPrinted on_print_;
};

}  // namespace

std::unique_ptr<steps::Printer> pdf_printer(std::filesystem::path dir, steps::Clock clock, PdfPrinted on_print) {
    return std::make_unique<PdfPrinter>(std::move(dir), std::move(clock), std::move(on_print));
}

}  // namespace cli
