#pragma once
// Text order for sorting shelf numbers as a Chinese-locale spreadsheet sorts them ascending:
// character by character (so "10货架" before "2货架"), letters without regard to case, Chinese
// characters by their pinyin. ICU's zh collator where ICU is; the system's zh-CN collation on
// Windows.
#include <memory>
#include <string>
#include <string_view>

namespace collation {

class ChineseOrder {
public:
    ChineseOrder();  // throws std::runtime_error when ICU cannot open its collator
    ~ChineseOrder();
    ChineseOrder(const ChineseOrder&) = delete;
    ChineseOrder& operator=(const ChineseOrder&) = delete;

    // Negative, zero or positive as a orders before, with or after b (UTF-8 texts).
    int compare(std::string_view a, std::string_view b) const;
    // A key whose byte order (std::string's <) is compare()'s order: one conversion per text
    // instead of one per comparison when many are sorted.
    std::string key(std::string_view text) const;
    // Whether this platform orders Chinese by pinyin (wine's collation, for one, does not).
    bool has_pinyin_order() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace collation
