#pragma once
// stocktake-cli --print-to DIR: each printout becomes DIR/<saved table's name>.pdf, painted as the
// printer would print it. Builds without Qt have no painter: there the printer is unavailable.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "steps/common/printer.h"

namespace cli {

// on_print(file, pdf path (UTF-8; none when the table had nothing to print), pages) after each printout.
using PdfPrinted = std::function<void(const std::string& file, const std::optional<std::string>& pdf, int pages)>;
// on_preview(printout) for each preview: a command-line run shows none, it only tells.
using Previewed = std::function<void(const print::Printout&)>;

std::unique_ptr<steps::Printer> pdf_printer(std::filesystem::path dir, PdfPrinted on_print, Previewed on_preview);

}  // namespace cli
