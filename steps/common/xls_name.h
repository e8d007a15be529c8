#pragma once
// Which files count as exports: those whose last four characters, lower-cased, are ".xls"
// (so "A01.XLS" counts and "A01.xlsx" does not).
#include <string_view>

namespace steps {

inline bool is_xls_name(std::string_view file_name) {
    if (file_name.size() < 4) return false;
    std::string_view tail = file_name.substr(file_name.size() - 4);
    static constexpr std::string_view kXls = ".xls";
    for (std::size_t i = 0; i < 4; ++i) {
        char c = tail[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != kXls[i]) return false;
    }
    return true;
}

}  // namespace steps
