#include "lookup_column.h"

namespace steps::recheck {

void fold_case(std::string_view text, std::string& out) {
    out.assign(text);
    for (char& ch : out)
        if (ch >= 'A' && ch <= 'Z') ch = char(ch - 'A' + 'a');
}

LookupColumn::LookupColumn(const sheet::Sheet& table, int key_col, int result_col, int first, int last) {
    if (last >= first) results_.reserve(std::size_t(last - first + 1));
    std::string key;
    for (int r = first; r <= last; ++r) {
        const sheet::Value& k = table.value(r, key_col);
        if (!k.is_text()) continue;
        fold_case(k.text(), key);
        results_.try_emplace(key, table.value(r, result_col));  // the first row keeps its place
    }
}

const sheet::Value* LookupColumn::find(std::string_view key) const {
    fold_case(key, folded_);
    auto it = results_.find(folded_);
    return it == results_.end() ? nullptr : &it->second;
}

}  // namespace steps::recheck
