#pragma once
// One entry per item code, keyed exactly (letter case counts), in the order codes first occur.
#include <array>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "layout.h"
#include "outside/sheet/value.h"

namespace steps::precount {

// The nine values A to I: 行号 to 单位 of the code's first row, then the four quantities,
// which start as the first row's values and grow with every later row.
using ItemEntry = std::array<sheet::Value, kColumns>;

class ItemDictionary {
public:
    ItemEntry* find(const std::string& code) {
        auto it = index_.find(code);
        return it == index_.end() ? nullptr : &entries_[it->second];
    }
    void add(std::string code, ItemEntry entry) {
        index_.emplace(code, codes_.size());
        codes_.push_back(std::move(code));
        entries_.push_back(std::move(entry));
    }
    std::size_t size() const { return codes_.size(); }
    const std::string& code(std::size_t i) const { return codes_[i]; }
    const ItemEntry& entry(std::size_t i) const { return entries_[i]; }

private:
    std::unordered_map<std::string, std::size_t> index_;
    std::vector<std::string> codes_;
    std::vector<ItemEntry> entries_;
};

}  // namespace steps::precount
