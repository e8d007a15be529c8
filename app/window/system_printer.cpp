#include "system_printer.h"

#include "app/printing.h"
#include "outside/print/outputs.h"

namespace window {

int SystemPrinter::print(const std::string& file, const sheet::Sheet& sheet) {
    const print::Document doc = print::paginate(sheet, app::print_job(file, clock_()));
    const std::optional<int> pages = print::print_to_default_printer(doc, app::table_stem(file));
    if (!pages) throw steps::StepError(steps::kNoPrinter, steps::kNoPrinterText);
    return *pages;
}

}  // namespace window
