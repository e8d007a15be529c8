#pragma once
// What the window and stocktake-cli share about printing a saved table: the fields its header and
// footer codes show, and a recording printer that counts the pages the table would print.
#include <string>

#include "outside/print/paginate.h"
#include "steps/common/clock.h"
#include "steps/common/printer.h"

namespace app {

// &F is the saved table's name, &Z its folder (Windows form), &D and &T the time of printing.
print::PrintJob print_job(const std::string& file, const steps::LocalTime& now);

// The table's name without its folder and extension: what a PDF of it is called.
std::string table_stem(const std::string& file);

// Counts pages as the table prints them, instead of one a table.
void count_printed_pages(steps::RecordingPrinter&, steps::Clock);

}  // namespace app
