#pragma once
// A window's print: the table laid out by outside/print as one job on the system's default
// printer, painted by the window's own painter (Qt on Linux, GDI on Windows). No printer set up is
// the step's failure print::kNoPrinter, reported as any other.
#include "outside/print/default_printer.h"
#include "outside/print/printout.h"

namespace app {

inline int print_on_default_printer(const print::Printout& p) {
    const std::optional<int> pages = print::print_to_default_printer(print::paginate(p), p.title());
    if (!pages) throw print::no_printer();
    return *pages;
}

}  // namespace app
