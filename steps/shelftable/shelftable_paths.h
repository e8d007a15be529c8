#pragma once
// Where button 3 reads and writes, under the workspace root.
#include <string>

#include "steps/common/workspace_names.h"

namespace steps::shelftable {

struct ShelfTablePaths {
    std::string export_folder;      // the per-shelf count exports, with the trailing backslash
    std::string temp_folder;        // the shelf files of this run, with the trailing backslash
    std::string combined_workbook;  // 存货盘点单总和.xls
    std::string shelf_table;        // 电子货架表.xlsx

    explicit ShelfTablePaths(const std::string& root)
        : export_folder(Workspace(root).shelf_exports() + "\\"),
          temp_folder(Workspace(root).shelf_temp_folder() + "\\"),
          combined_workbook(Workspace(root).combined_shelf_workbook()),
          shelf_table(Workspace(root).shelf_table()) {}
};

}  // namespace steps::shelftable
