#pragma once
// The second half of button 3, last part: the electronic shelf table, the contract that buttons
// 4 to 6 read: headers in row 2, data from row 3, the shelves in B, the item code as text in C.
#include <string>

#include "item_records.h"
#include "outside/sheet/workbook.h"
#include "steps/common/clock.h"

namespace steps::shelftable {

// "<store> yyyy-mm-dd hh:mm 生成电子货架表"
std::string shelf_table_title(const std::string& store, const LocalTime& now);

// The table on the first sheet of a new workbook: the merged, bold 14-point title in A1:J1, the
// bold grey header row, one row per item code numbered from 1, borders on A1:J(last), widths fitted.
sheet::Workbook make_shelf_table(const ItemRecords& items, const std::string& title);

}  // namespace steps::shelftable
