/*
 * Filters a fresh folder listing by .xls name, either to count the matches or to collect their
 * names. The count includes the pre-count total when it lies in the folder, the list does not, so
 * 3 exports plus the total give 4 and 3.
 */
#include "exports_listing.h"

#include "layout.h"
#include "steps/common/counter16.h"
#include "steps/common/xls_name.h"

namespace steps::precount {
namespace {

// Removes one backslash at most; the empty test comes first because back() on an empty view is
// undefined.
std::string_view without_trailing_backslash(std::string_view folder) {
    if (!folder.empty() && folder.back() == '\\') folder.remove_suffix(1);
    return folder;
}

}  // namespace

int count_xls_files(const files::FileSystem& fs, std::string_view folder) {
    Counter16 count;
    for (const files::FileEntry& f : fs.list_files(without_trailing_backslash(folder)))
        if (is_xls_name(f.name)) count.add_one();
    return count.value();
}

std::vector<std::string> list_precount_exports(const files::FileSystem& fs, std::string_view folder) {
    std::vector<std::string> names;
    for (const files::FileEntry& f : fs.list_files(without_trailing_backslash(folder)))
        if (is_xls_name(f.name) && f.name != kTotalFileName) names.push_back(f.name);
    return names;
}

}  // namespace steps::precount
