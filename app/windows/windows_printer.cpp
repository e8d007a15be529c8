#include "windows_printer.h"

#include "app/default_printer.h"

namespace win32 {

int WindowsPrinter::print(const print::Printout& p) { return app::print_on_default_printer(p); }

void WindowsPrinter::preview(const print::Printout& p) {
    preview_.reset();
    try {
        preview_ = std::make_unique<PreviewWindow>(instance_, beside_, print::paginate(p), p.title());
    } catch (const std::exception&) {
        // Only a courtesy beside the question: the question is asked all the same.
    }
}

}  // namespace win32
