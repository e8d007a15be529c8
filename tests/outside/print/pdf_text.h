#pragma once
// A PDF's text as pdftotext reads it back, one string per page, in the order it was drawn and
// without blanks or line breaks: a wrapped cell's lines stay together.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/outside_programs.h"

namespace print_test {

inline std::vector<std::string> pdf_page_texts(const std::filesystem::path& pdf) {
    auto text = test_support::output_of("pdftotext -raw " + test_support::shell_quoted(pdf) + " -");
    std::vector<std::string> pages;
    if (!text) return pages;
    std::string page;
    for (char c : *text) {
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
