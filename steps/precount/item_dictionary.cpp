/*
 * Keeps codes_ and entries_ the same length, so the one position the index gives for a code fits
 * both.
 */
#include "item_dictionary.h"

namespace steps::precount {

void ItemDictionary::reserve(std::size_t codes) {
    codes_.reserve(codes);
    entries_.reserve(codes);
    index_.make_room(codes_.size(), codes, code_at());
}

std::pair<ItemEntry*, bool> ItemDictionary::entry_for(std::string_view code) {
    auto [i, added] = index_.find_or_add(code, sheet::TextIndex::hash(code), codes_.size(), code_at());
    if (added) {
        codes_.emplace_back(code);
        entries_.emplace_back();
    }
    // This pointer is valid only until entries_ reallocates on a later add or reserve.
    return {&entries_[i], added};
}

}  // namespace steps::precount
