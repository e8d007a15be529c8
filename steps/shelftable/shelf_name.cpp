/*
 * Derives a shelf's name from an export's file name by cutting out the fixed parts, and builds the
 * row label and the temporary file name from the result.
 */
#include "shelf_name.h"

#include "outside/sheet/value.h"

namespace steps::shelftable {

namespace {

std::string remove_all(std::string text, std::string_view what) {
    // The search resumes at the cut, so adjacent repeats go too. An empty what would match forever
    // without removing anything.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
    return text;
}

}  // namespace

std::string shelf_name(std::string_view file_name) {
    std::string name(file_name);
    if (name.find("存货盘点单") != std::string::npos) {
        name = remove_all(name, "存货盘点单");
        name = remove_all(name, ".xls");
        name = remove_all(name, "（");
        name = remove_all(name, "）");
        name = sheet::trim_blanks(name);
    } else {
        // Only the lower-case extension goes: "A01.XLS" keeps it, and nothing is trimmed.
        name = remove_all(name, ".xls");
    }
    // Also reached by a file named just ".xls", which has nothing left after the removal.
    return name.empty() ? "未知货架" : name;
}

std::string shelf_label(std::string_view shelf_name) { return std::string(shelf_name) + "货架"; }

std::string shelf_file_name(std::string_view shelf_name) {
    return "存货盘点单" + std::string(shelf_name) + "货架.xls";
}

}  // namespace steps::shelftable
