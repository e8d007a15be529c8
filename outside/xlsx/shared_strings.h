#pragma once
// xl/sharedStrings.xml [ECMA-376 Part 1 §18.4]: every text cell's string, stored once.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace xlsx {

class SharedStringsWriter {
public:
    // The index of a string; the view must outlive the writer (the workbook's own strings).
    std::uint32_t add(std::string_view s);
    void reserve(std::size_t n) { index_.reserve(n); }
    bool empty() const { return strings_.empty(); }
    std::string write(std::size_t references) const;

private:
    std::unordered_map<std::string_view, std::uint32_t> index_;
    std::vector<std::string_view> strings_;
};

// The strings in order: rich-text runs joined, phonetic runs (rPh) left out, _xHHHH_ decoded.
std::vector<std::string> read_shared_strings(std::string xml);

}  // namespace xlsx
