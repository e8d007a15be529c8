#pragma once
// The shared string table the writer builds while it walks the cells, and its records: SST with
// CONTINUE splitting [MS-XLS 2.4.265, 2.5.293] and EXTSST [MS-XLS 2.4.107].
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "outside/xls/byte_cursor.h"

namespace xls {

class SharedStringsWriter {
public:
    // Index of a string; the view must stay valid until write() (the model's own strings).
    std::uint32_t add(std::string_view);
    std::size_t unique() const { return strings_.size(); }

    // SST, its CONTINUEs and EXTSST, appended to w. Offsets in EXTSST are w's offsets, so w
    // must hold the Workbook stream from its start.
    void write(ByteWriter& w) const;

private:
    std::vector<std::string_view> strings_;
    std::unordered_map<std::string_view, std::uint32_t> index_;
    std::uint32_t total_ = 0;
};

}  // namespace xls
