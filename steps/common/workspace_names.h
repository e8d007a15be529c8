#pragma once
// The workspace tree under 盘点根路径: every folder and fixed file name that a step reads or writes,
// in one table. Paths are system paths (Windows form) without a trailing backslash.
#include <array>
#include <string>

namespace steps {

namespace names {
inline constexpr const char* 系统导出 = "系统导出";
inline constexpr const char* 预盘单导出 = "系统导出\\预盘单";
inline constexpr const char* 存货盘点单导出 = "系统导出\\存货盘点单";
inline constexpr const char* 处理结果 = "处理结果";
inline constexpr const char* 预盘单仓库总和文件夹 = "处理结果\\预盘单仓库总和";
inline constexpr const char* 存货盘点单总和文件夹 = "处理结果\\存货盘点单总和";
inline constexpr const char* 临时文件 = "处理结果\\存货盘点单总和\\临时文件";

inline constexpr const char* 预盘单仓库总和 = "预盘单仓库总和.xls";
inline constexpr const char* 存货盘点单总和 = "存货盘点单总和.xls";
inline constexpr const char* 电子货架表 = "电子货架表.xlsx";
inline constexpr const char* 盘点差异报表 = "盘点报表-盘点差异.xls";
inline constexpr const char* 复盘差异报表 = "盘点报表-复盘差异.xls";
inline constexpr const char* 差异处理单 = "差异处理单.xls";
inline constexpr const char* 上次差异处理单 = "上次差异处理单.xls";
inline constexpr const char* 初盘复查打印表 = "1、店铺初盘-复查打印表.xls";
inline constexpr const char* 复盘单导入做单货号 = "2、复盘单导入做单货号.txt";
inline constexpr const char* 复盘异常打印表 = "3、店铺复盘后与初盘有差异-异常打印表.xls";
inline constexpr const char* 自查打印表 = "4、盘点结束店铺自查提供打印表.xls";
}  // namespace names

// The folders button 1 creates under the root, in this order.
inline constexpr std::array<const char*, 6> kWorkspaceFolders = {
    names::系统导出, names::预盘单导出, names::存货盘点单导出,
    names::处理结果, names::预盘单仓库总和文件夹, names::存货盘点单总和文件夹};

// Every place of one workspace, built from its root ("D:\星河机场店 2024-03-05 盘点").
struct Workspace {
    explicit Workspace(std::string root) : root(std::move(root)) {}
    std::string at(const char* relative) const { return root + "\\" + relative; }
    std::string in_results(const char* file) const { return at(names::处理结果) + "\\" + file; }
    std::string in_exports(const char* file) const { return at(names::系统导出) + "\\" + file; }

    std::string precount_exports() const { return at(names::预盘单导出); }
    std::string shelf_exports() const { return at(names::存货盘点单导出); }
    std::string results() const { return at(names::处理结果); }
    std::string precount_total() const { return at(names::预盘单仓库总和文件夹) + "\\" + names::预盘单仓库总和; }
    std::string shelf_temp_folder() const { return at(names::临时文件); }
    std::string combined_shelf_workbook() const {
        return at(names::存货盘点单总和文件夹) + "\\" + names::存货盘点单总和;
    }
    std::string shelf_table() const { return in_results(names::电子货架表); }

    std::string root;
};

}  // namespace steps
