#include "exports_listing.h"

#include <stdexcept>

#include "layout.h"

namespace steps::precount {
namespace {

bool ends_in_xls(std::string_view name) {
    if (name.size() < 4) return false;
    std::string tail(name.substr(name.size() - 4));
    for (char& ch : tail)
        if (ch >= 'A' && ch <= 'Z') ch = char(ch - 'A' + 'a');
    return tail == ".xls";
}

std::string_view without_trailing_backslash(std::string_view folder) {
    if (!folder.empty() && folder.back() == '\\') folder.remove_suffix(1);
    return folder;
}

}  // namespace

int count_xls_files(const files::FileSystem& fs, std::string_view folder) {
    constexpr int kCounterLimit = 32767;
    int count = 0;
    for (const files::FileEntry& f : fs.list_files(without_trailing_backslash(folder))) {
        if (!ends_in_xls(f.name)) continue;
        if (count == kCounterLimit) throw std::overflow_error("溢出");
        ++count;
    }
    return count;
}

std::vector<std::string> list_precount_exports(const files::FileSystem& fs, std::string_view folder) {
    std::vector<std::string> names;
    for (const files::FileEntry& f : fs.list_files(without_trailing_backslash(folder)))
        if (ends_in_xls(f.name) && f.name != kTotalFileName) names.push_back(f.name);
    return names;
}

}  // namespace steps::precount
