/*
 * Opens a listed workbook; an outside::Failure on the way is thrown anew with the same number and
 * the file's name put before its description.
 */
#include "listed_workbook.h"

#include "outside/sheet/error.h"
#include "steps/common/workbook_file.h"

namespace steps::shelftable {

sheet::Workbook open_listed_workbook(const files::FileSystem& fs, const files::FileEntry& entry) {
    const std::string lead = "文件“" + entry.name + "”无法打开：";
    try {
        return open_workbook(fs, entry.path);
    } catch (const outside::Failure& e) {
        throw outside::Failure(e.number(), lead + e.description());
    }
}

}  // namespace steps::shelftable
