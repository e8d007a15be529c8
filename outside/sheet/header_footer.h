#pragma once
// HEADER/FOOTER text [MS-XLS 2.4.136]: one string with &L, &C and &R sections. The codes inside
// a section (&P, &N, &"font,style", &&) are kept byte for byte.
#include <string>
#include <string_view>

namespace sheet {

struct HeaderFooterSections {
    std::string left, center, right;
};

// Text before any section code belongs to the centre, as Excel shows it.
HeaderFooterSections split_header_footer(std::string_view);
std::string join_header_footer(const std::string& left, const std::string& center, const std::string& right);

}  // namespace sheet
