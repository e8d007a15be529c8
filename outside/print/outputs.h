#pragma once
// The two ends a printout can go to: the system's default printer and a PDF file.
#include <filesystem>
#include <optional>
#include <string>

#include "outside/failure.h"
#include "pages.h"

namespace print {

// A printout that could not be made: the printer or the file refused it.
class PrintFailure : public outside::Failure {
public:
    PrintFailure() : Failure(kNumber, "打印失败") {}
    static constexpr int kNumber = 1004;
};

// Sends the pages to the default printer as one job. None when there is no printer.
std::optional<int> print_to_default_printer(const Document&, const std::string& job_name);

// Writes the pages as a PDF at `path` (replaced when it exists). Returns the number of pages;
// nothing is written for a document without pages.
int write_pdf(const Document&, const std::filesystem::path& path, const std::string& title);

}  // namespace print
