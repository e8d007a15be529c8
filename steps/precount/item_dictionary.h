#pragma once
// One entry per item code, keyed exactly (letter case counts), in the order codes first occur.
#include <array>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "layout.h"
#include "outside/sheet/value.h"

namespace steps::precount {

// The nine values A to I: 行号 to 单位 of the code's first row, then the four quantities,
// which start as the first row's values and grow with every later row.
using ItemEntry = std::array<sheet::Value, kColumns>;

class ItemDictionary {
public:
    // Room for at most this many codes (a large reservation costs address space only).
    void reserve(std::size_t codes) {
        index_.reserve(codes);
        codes_.reserve(codes);
        entries_.reserve(codes);
    }
    // The entry of a code, and whether it was added just now (empty, for the first row to fill).
    std::pair<ItemEntry*, bool> entry_for(std::string code) {
        auto [it, added] = index_.try_emplace(std::move(code), entries_.size());
        if (added) {
            codes_.push_back(&it->first);
            entries_.emplace_back();
        }
        return {&entries_[it->second], added};
    }
    std::size_t size() const { return codes_.size(); }
    const std::string& code(std::size_t i) const { return *codes_[i]; }
    const ItemEntry& entry(std::size_t i) const { return entries_[i]; }

private:
    std::unordered_map<std::string, std::size_t> index_;  // nodes stay put: codes_ points at their keys
    std::vector<const std::string*> codes_;
    std::vector<ItemEntry> entries_;
};

}  // namespace steps::precount
