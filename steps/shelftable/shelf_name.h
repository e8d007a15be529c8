#pragma once
// The shelf an export belongs to, read from its file name, and the names made from it.
#include <string>
#include <string_view>

namespace steps::shelftable {

// "存货盘点单（A01）.xls" -> "A01", "A01.xls" -> "A01", "存货盘点单.xls" -> "未知货架".
std::string shelf_name(std::string_view file_name);
// What every data row of the shelf's file carries in column B: the name + "货架".
std::string shelf_label(std::string_view shelf_name);
// "存货盘点单" + name + "货架.xls", the shelf file in the temporary folder.
std::string shelf_file_name(std::string_view shelf_name);

}  // namespace steps::shelftable
