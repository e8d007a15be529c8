/*
 * An exact-match index over one table column. The constructor folds each text key to lower case,
 * appends it to one string and records its index in a hash slot; find() folds its argument the
 * same way and probes the same slots. Both go through slot_of(), so folding and hashing must stay
 * identical on the two sides.
 */
#include "lookup_column.h"

#include "outside/sheet/text_index.h"

namespace steps::recheck {

void fold_case(std::string_view text, std::string& out) {
    out.assign(text);
    for (char& ch : out)
        if (ch >= 'A' && ch <= 'Z') ch = char(ch - 'A' + 'a');
}

sheet::Sheet& sheet_named_or_first(sheet::Workbook& book, std::string_view name) {
    std::string wanted, have;
    fold_case(name, wanted);
    for (int i = 1; i <= book.sheet_count(); ++i) {
        fold_case(book.sheet(i).name(), have);
        if (have == wanted) return book.sheet(i);
    }
    return book.sheet(1);
}

std::size_t LookupColumn::slot_of(std::string_view folded, std::uint64_t hash) const {
    // The table size is a power of two, so the mask wraps the probe; it ends because free slots
    // remain.
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask)
        if (slots_[i] == 0 || key(slots_[i] - 1) == folded) return i;
}

LookupColumn::LookupColumn(const sheet::Sheet& table, int key_col, int result_col, int first, int last) {
    // Nine rows need 18 slots, so 16 doubles to 32.
    std::size_t size = 16;
    while (size < 2 * std::size_t(last >= first ? last - first + 1 : 0)) size *= 2;  // at most half full
    slots_.assign(size, 0);
    std::string folded;
    for (int r = first; r <= last; ++r) {
        const sheet::Value& k = table.value(r, key_col);
        if (!k.is_text()) continue;
        fold_case(k.text(), folded);
        const std::size_t slot = slot_of(folded, sheet::TextIndex::hash(folded));
        if (slots_[slot]) continue;  // the first row keeps its place
        keys_ += folded;
        // starts_ begins with 0, so key i runs from starts_[i] to starts_[i + 1].
        starts_.push_back(keys_.size());
        results_.push_back(table.value(r, result_col));
        slots_[slot] = std::uint32_t(results_.size());
    }
}

const sheet::Value* LookupColumn::find(std::string_view key) const {
    fold_case(key, folded_);
    const std::uint32_t at = slots_[slot_of(folded_, sheet::TextIndex::hash(folded_))];
    // The pointer leads into results_ and is valid while this object lives.
    return at ? &results_[at - 1] : nullptr;
}

}  // namespace steps::recheck
