#pragma once
// Where button 3 reads and writes, under the workspace root.
#include <string>

namespace steps::shelftable {

struct ShelfTablePaths {
    std::string export_folder;      // the per-shelf count exports
    std::string temp_folder;        // the shelf files of this run
    std::string combined_workbook;  // 存货盘点单总和.xls
    std::string shelf_table;        // 电子货架表.xlsx

    explicit ShelfTablePaths(const std::string& root)
        : export_folder(root + "\\系统导出\\存货盘点单\\"),
          temp_folder(root + "\\处理结果\\存货盘点单总和\\临时文件\\"),
          combined_workbook(root + "\\处理结果\\存货盘点单总和\\存货盘点单总和.xls"),
          shelf_table(root + "\\处理结果\\电子货架表.xlsx") {}
};

}  // namespace steps::shelftable
