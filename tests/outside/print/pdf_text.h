#pragma once
// A PDF's text as pdftotext reads it back, one string per page, in the order it was drawn and
// without blanks or line breaks: a wrapped cell's lines stay together.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/commands.h"

namespace print_test {

inline std::vector<std::string> pdf_page_texts(const std::filesystem::path& pdf) {
    const test_support::Outcome text = test_support::run_command("pdftotext -raw " + test_support::quoted(pdf) + " - 2>/dev/null");
    std::vector<std::string> pages;
    if (text.status != 0) return pages;
    std::string page;
    for (char c : text.out) {
        if (c == '\f') {
            pages.push_back(page);
            page.clear();
        } else if (c != ' ' && c != '\n' && c != '\r') {
            page += c;
        }
    }
    return pages;
}

}  // namespace print_test
