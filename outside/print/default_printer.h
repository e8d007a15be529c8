#pragma once
// Printing to the system's default printer: painted with Qt (outputs.cpp) or, on Windows without
// Qt, with GDI (gdi_printer.cpp).
#include <optional>
#include <string>

#include "pages.h"
#include "print_failure.h"

namespace print {

// Sends the pages to the default printer as one job, painted at the printer's own resolution.
// Returns the pages sent; none when there is no printer; a printer that refuses the job is a
// PrintFailure (kPrinterFailed) naming it.
std::optional<int> print_to_default_printer(const Document&, const std::string& job_name);

}  // namespace print
