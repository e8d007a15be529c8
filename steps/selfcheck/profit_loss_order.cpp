/*
 * Orders the rows of a self-check sheet by quantity and drops those with nothing to show. Both
 * sheet operations read the data rows into a block, work on that copy and write it back; a failure
 * there becomes a warning instead of leaving the function. The sort compares classes first and
 * values second, partitions recursively, and hands a range that throws to the exchange sort.
 */
#include "profit_loss_order.h"

#include <optional>
#include <string>
#include <utility>

#include "data_block.h"
#include "steps/common/step_failure.h"

namespace steps::selfcheck {
namespace {

struct PartitionTooDeep {};

int sign_of(double d) { return d < 0 ? -1 : d > 0 ? 1 : 0; }

// Two values of one sign class: numbers by value, texts by character code, a number before a text.
// Booleans compare as the numbers they read as.
int compare_as_values(const sheet::Value& a, const sheet::Value& b) {
    // Two texts go by their characters even where both read as numbers: "10" comes before "9".
    if (a.is_text() && b.is_text()) {
        int c = a.text().compare(b.text());
        return sign_of(c);
    }
    if (a.is_text()) return 1;
    if (b.is_text()) return -1;
    // Both sides must read as numbers, since the optionals are dereferenced unchecked; 盈亏比较 gets
    // here only with values of class 1 or 2, which do.
    return sign_of(*sheet::number_of(a) - *sheet::number_of(b));
}

// Value copies: a failure part way leaves both rows whole.
void swap_rows(sheet::Block& a, int i, int j) { std::swap(a[i - 1], a[j - 1]); }

}  // namespace

int 盈亏类别(const sheet::Value& v) {
    std::optional<double> n = sheet::number_of(v);
    if (!n) return 3;
    if (*n < 0) return 1;
    if (*n > 0) return 2;
    return 3;
}

int 盈亏比较(const sheet::Value& a, const sheet::Value& b) {
    const int ca = 盈亏类别(a), cb = 盈亏类别(b);
    if (ca != cb) return ca - cb;
    if (ca == 3) return 0;
    return compare_as_values(a, b);
}

bool 是零值(const sheet::Value& v) {
    std::optional<double> n = sheet::number_of(v);
    return n && *n == 0;
}

namespace {

void partition_sort(sheet::Block& a, int k, int low, int high, int depth, int depth_limit) {
    if (low >= high) return;
    try {
        if (depth > depth_limit) throw PartitionTooDeep{};
        int i = low, j = high;
        // A copy, not a reference: the swaps below can move the pivot's own row.
        const sheet::Value pivot = a[(low + high) / 2 - 1][k - 1];
        // Keys equal to the pivot stop both scans and are swapped too. When i and j have crossed,
        // low..j holds nothing ordered after the pivot and i..high nothing ordered before it.
        while (i <= j) {
            while (i < high && 盈亏比较(a[i - 1][k - 1], pivot) < 0) ++i;
            while (j > low && 盈亏比较(a[j - 1][k - 1], pivot) > 0) --j;
            if (i <= j) {
                swap_rows(a, i, j);
                ++i;
                --j;
            }
        }
        if (low < j) partition_sort(a, k, low, j, depth + 1, depth_limit);
        if (i < high) partition_sort(a, k, i, high, depth + 1, depth_limit);
    } catch (...) {
        // Sorts just this call's range again; the caller's partitioning still holds, because rows
        // never leave low..high.
        交换排序(a, k, low, high);
    }
}

}  // namespace

void 快速排序(sheet::Block& a, int k, int low, int high, int depth_limit) {
    partition_sort(a, k, low, high, 0, depth_limit);
}

void 交换排序(sheet::Block& a, int k, int low, int high) {
    for (int i = low; i < high; ++i)
        for (int j = i + 1; j <= high; ++j)
            if (盈亏比较(a[i - 1][k - 1], a[j - 1][k - 1]) > 0) swap_rows(a, i, j);
}

void 按盈亏数量排序(Operator& op, sheet::Sheet& s, int last_item_row) {
    if (last_item_row < 2) return;
    try {
        sheet::Block block = read_data_block(s, last_item_row);
        快速排序(block, kQuantity, 1, int(block.size()));
        write_data_block(s, block);
    } catch (...) {
        op.message("排序时发生错误：" + current_failure().description, Icon::Warning, Buttons::Ok, std::nullopt);
    }
}

void 删除0值行(Operator& op, sheet::Sheet& s, int last_item_row) {
    if (last_item_row < 2) return;
    try {
        sheet::Block block = read_data_block(s, last_item_row);
        sheet::Block kept;
        kept.reserve(block.size());
        for (auto& row : block)
            if (!(是零值(row[kQuantity - 1]) && 是零值(row[kPrevious - 1]))) kept.push_back(std::move(row));
        if (kept.size() == block.size()) return;
        // Fewer rows go back than were read, so the old ones are blanked first: with 10 read and 7
        // kept, three stale rows would otherwise remain at the bottom.
        s.clear_contents({2, 1, last_item_row, kBlockColumns});
        write_data_block(s, kept);
    } catch (...) {
        op.message("删除0值行时发生错误：" + current_failure().description, Icon::Warning, Buttons::Ok, std::nullopt);
    }
}

}  // namespace steps::selfcheck
