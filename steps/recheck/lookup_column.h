#pragma once
// A table's lookup column keyed as the spreadsheet's exact-match lookup finds it: texts only (a
// code stored as a number never matches a code taken as text), letters without regard to case,
// the first row from the top winning. "*", "?" and "~" are plain characters here.
#include <string>
#include <string_view>
#include <unordered_map>

#include "outside/sheet/sheet.h"

namespace steps::recheck {

class LookupColumn {
public:
    // Rows first..last: the text in key_col finds the value in result_col.
    LookupColumn(const sheet::Sheet& table, int key_col, int result_col, int first, int last);
    // The value found for the key; nullptr when no row has it.
    const sheet::Value* find(std::string_view key) const;
    std::size_t size() const { return results_.size(); }

private:
    std::unordered_map<std::string, sheet::Value> results_;  // by the key with letters folded
    mutable std::string folded_;                             // find()'s buffer
};

// Letters A to Z as a to z; every other character as it is.
void fold_case(std::string_view text, std::string& out);

}  // namespace steps::recheck
