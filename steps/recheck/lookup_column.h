#pragma once
// A table's lookup column keyed as the spreadsheet's exact-match lookup finds it: texts only (a
// code stored as a number never matches a code taken as text), letters without regard to case,
// the first row from the top winning. "*", "?" and "~" are plain characters here.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "outside/sheet/workbook.h"

namespace steps::recheck {

class LookupColumn {
public:
    // Rows first..last: the text in key_col finds the value in result_col.
    LookupColumn(const sheet::Sheet& table, int key_col, int result_col, int first, int last);
    // The value found for the key; nullptr when no row has it.
    const sheet::Value* find(std::string_view key) const;
    std::size_t size() const { return results_.size(); }

private:
    std::string_view key(std::size_t i) const { return std::string_view(keys_).substr(starts_[i], starts_[i + 1] - starts_[i]); }
    // The slot holding the key, or the free slot where it belongs.
    std::size_t slot_of(std::string_view folded, std::uint64_t hash) const;

    // A table of tens of thousands of codes is looked up a few thousand times: the folded keys
    // side by side in one string, open addressing over their indexes.
    std::string keys_;
    std::vector<std::size_t> starts_{0};
    std::vector<sheet::Value> results_;
    std::vector<std::uint32_t> slots_;  // index + 1; 0 when free
    mutable std::string folded_;        // find()'s buffer
};

// Letters A to Z as a to z; every other character as it is.
void fold_case(std::string_view text, std::string& out);

// Sheets(name): the sheet of that name, letters compared without regard to case; else the first.
sheet::Sheet& sheet_named_or_first(sheet::Workbook& book, std::string_view name);

}  // namespace steps::recheck
