#pragma once
// One entry per item code, keyed exactly (letter case counts), in the order codes first occur.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "layout.h"
#include "outside/sheet/text_index.h"
#include "outside/sheet/value.h"

namespace steps::precount {

// The nine values A to I: 行号 to 单位 of the code's first row, then the four quantities,
// which start as the first row's values and grow with every later row.
using ItemEntry = std::array<sheet::Value, kColumns>;

class ItemDictionary {
public:
    void reserve(std::size_t codes);
    // The entry of a code, and whether it was added just now (empty, for the first row to fill).
    std::pair<ItemEntry*, bool> entry_for(std::string_view code);
    std::size_t size() const { return codes_.size(); }
    const std::string& code(std::size_t i) const { return codes_[i]; }
    const ItemEntry& entry(std::size_t i) const { return entries_[i]; }

private:
    auto code_at() const {
        return [this](std::size_t i) { return std::string_view(codes_[i]); };
    }

    std::vector<std::string> codes_;  // in the order they were added
    std::vector<ItemEntry> entries_;
    sheet::TextIndex index_;  // a run has tens of thousands of codes looked up 100,000 times
};

}  // namespace steps::precount
