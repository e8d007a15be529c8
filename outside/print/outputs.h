#pragma once
// The two ends a printout can go to: the system's default printer and a PDF file.
#include <filesystem>
#include <optional>
#include <string>

#include "default_printer.h"
#include "pages.h"
#include "print_failure.h"

namespace print {

// Writes the pages as a PDF at `path` (replaced when it exists). Returns the number of pages;
// nothing is written for a document without pages. A file that cannot be written is a
// PrintFailure (kPdfNotWritten) naming its path.
int write_pdf(const Document&, const std::filesystem::path& path, const std::string& title);

}  // namespace print
