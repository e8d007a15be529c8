#pragma once
// The nine columns of a pre-count export, of the merge sheet and of the pre-count total.
#include <array>
#include <string>
#include <string_view>

#include "outside/sheet/sheet.h"
#include "steps/common/workspace_names.h"

namespace steps::precount {

inline constexpr int kColumns = 9;            // A to I; later columns are ignored
inline constexpr int kLineColumn = 1;         // A: 行号, bounds the data rows
inline constexpr int kCodeColumn = 2;         // B: 货号
inline constexpr int kFirstQuantityColumn = 6;  // F to I are summed
inline constexpr std::array<std::string_view, kColumns> kHeaders = {
    "行号", "货号", "品名", "规格", "单位", "初盘数量", "复盘数量", "财务抽盘", "初复盘差异"};

inline constexpr std::string_view kMergeSheetName = "合并数据";  // the working copy, never saved
inline constexpr std::string_view kTotalSheetName = "汇总结果";
inline constexpr std::string_view kTotalFileName = names::预盘单仓库总和;

// The item code as every step compares it: the cell's text, blanks stripped at both ends
// (a number gives its plain digits, so a 13-digit bar code stays 13 digits).
std::string item_code_of(const sheet::Value&);
// The same without a copy where the cell holds text: a view into the cell, or into `scratch`.
std::string_view item_code_view(const sheet::Value&, std::string& scratch);

// The last row of column A, 1 when the column is empty below the header or the lookup fails.
int last_row_of_column_a(const sheet::Sheet&);

void write_headers(sheet::Sheet&);
// Columns("B:B").NumberFormat = "@": codes stay text, leading zeros and all.
void code_column_as_text(sheet::Sheet&);
void code_cells_as_text(sheet::Sheet&, int first_row, int last_row);

}  // namespace steps::precount
