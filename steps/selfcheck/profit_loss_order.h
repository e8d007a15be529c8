#pragma once
// For button 6: the rows ordered by their profit/loss quantity (losses first, the
// largest on top, then gains from the smallest up, then the rows without a difference), and the
// rows without a difference now and last time dropped.
#include "outside/sheet/sheet.h"
#include "steps/common/operator.h"

namespace steps::selfcheck {

// 1 when the value reads as a number below zero, 2 above zero, 3 otherwise (zero, empty, a text
// that is not a number). A value reads as a number when it is one, is a text that converts to one,
// or is empty (0).
int 盈亏类别(const sheet::Value&);

// Sign of the result orders a before b (< 0) or after it (> 0). Classes first; within class 1 or
// 2 numbers numerically, texts by character codes, and a number before any text; class 3 all equal.
int 盈亏比较(const sheet::Value& a, const sheet::Value& b);

// Reads as a number equal to 0 (an empty cell and the text "0" included).
bool 是零值(const sheet::Value&);

// Deeper than this the partition sort stops recursing and sorts the range by exchange instead:
// a key order that defeats the middle pivot would otherwise recurse once per row and run out of
// the window thread's stack.
inline constexpr int kPartitionDepthLimit = 1000;

// Hoare partition sort of rows low..high (1-based) of the block on column k (1-based), middle
// pivot. Rows of equal keys end where this partitioning leaves them, as the self-check table has
// always printed them. A range that fails (too deep included) is sorted again by 交换排序.
void 快速排序(sheet::Block& a, int k, int low, int high, int depth_limit = kPartitionDepthLimit);
// The fallback: the quadratic exchange sort, rows low..high on column k.
void 交换排序(sheet::Block& a, int k, int low, int high);

// Sorts rows 2..last item row, columns A to K, by column H. A failure is told in a warning of its
// own and the sheet keeps its order; the step goes on.
void 按盈亏数量排序(Operator& op, sheet::Sheet& s, int last_item_row);

// Removes from rows 2..last item row every row whose H and K are both zero, closing the gaps;
// rows below and columns from L on stay where they are. A failure is told in a warning of its own.
void 删除0值行(Operator& op, sheet::Sheet& s, int last_item_row);

}  // namespace steps::selfcheck
