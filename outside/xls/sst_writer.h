#pragma once
// The shared string table the writer builds while it walks the cells, and its records: SST with
// CONTINUE splitting [MS-XLS 2.4.265, 2.5.293] and EXTSST [MS-XLS 2.4.107].
#include <cstdint>
#include <string_view>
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

    // Bytes of the SST and its CONTINUE headers, near enough to reserve room.
    std::size_t size_estimate() const { return text_bytes_ * 2 + strings_.size() * 3 + 4096; }

private:
    void grow();

    std::vector<std::string_view> strings_;
    // Open addressing over strings_: slot = index + 1, 0 = empty; hashes_ beside the strings.
    std::vector<std::uint32_t> slots_ = std::vector<std::uint32_t>(1024, 0);
    std::vector<std::uint64_t> hashes_;
    std::uint32_t total_ = 0;
    std::size_t text_bytes_ = 0;
};

}  // namespace xls
