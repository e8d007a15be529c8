#pragma once
// The self-check sheet's working layout and its data block: A2 to K of the last item row, read in
// one piece and written back in one piece.
#include <string>

#include "outside/sheet/sheet.h"

namespace steps::selfcheck {

// Columns of the self-check sheet once it is prepared (1-based, as on the sheet).
inline constexpr int kRowNumber = 1;      // A 行号
inline constexpr int kShelf = 2;          // B 货架号
inline constexpr int kCode = 4;           // D 货号: decides the last item row
inline constexpr int kQuantity = 8;       // H 盈亏数量: sort key, first zero test
inline constexpr int kAmount = 9;         // I 盈亏金额(进价)
inline constexpr int kPrevious = 11;      // K 上次盈亏数量: second zero test
inline constexpr int kBlockColumns = 11;  // A to K

// The row of the last non-empty cell of column D; 1 when D holds nothing below the header.
int last_item_row(const sheet::Sheet&);

// A2:K(last item row), n rows of 11 values (empty where the sheet has nothing).
sheet::Block read_data_block(const sheet::Sheet&, int last_item_row);

// Writes rows from A2 down, each value with the kind it was read with: a code read as the text
// 00123 or a 13-digit text stays text. Writing through a General cell's number conversion would
// turn 00123 into 123 and lose what the back office exported.
void write_data_block(sheet::Sheet&, const sheet::Block&);

// The item code as the two maps key it: the value as text (a whole number as its plain digits),
// without leading and trailing blanks. A code stored as a number in one file and as text in the
// other still matches; leading zeros are not restored.
std::string item_code_text(const sheet::Value&);

}  // namespace steps::selfcheck
