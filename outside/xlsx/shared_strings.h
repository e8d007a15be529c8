#pragma once
// xl/sharedStrings.xml [ECMA-376 Part 1 §18.4]: every text cell's string, stored once.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "outside/sheet/value.h"
#include "zip_package.h"

namespace xlsx {

class SharedStringsWriter {
public:
    // The index of a string; the view must outlive the writer (the workbook's own strings).
    std::uint32_t add(std::string_view s);
    void reserve(std::size_t n);
    bool empty() const { return strings_.empty(); }
    // Into the part open in `package`, a piece at a time.
    void write(std::size_t references, PackageWriter& package) const;

private:
    // Open addressing: a large sheet has hundreds of thousands of distinct strings, and a node
    // per string (std::unordered_map) costs an allocation and a cache miss each.
    void grow(std::size_t slots);
    std::vector<std::string_view> strings_;
    std::vector<std::size_t> hashes_;
    std::vector<std::uint32_t> slots_;  // index + 1; 0 is free
};

// The strings in order: rich-text runs joined, phonetic runs (rPh) left out, _xHHHH_ decoded.
std::vector<sheet::Value> read_shared_strings(std::string xml);

}  // namespace xlsx
