#pragma once
// The shared string table the writer builds while it walks the cells, and its records: SST with
// CONTINUE splitting [MS-XLS 2.4.265, 2.5.293] and EXTSST [MS-XLS 2.4.107].
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "outside/sheet/text_index.h"
#include "outside/xls/byte_cursor.h"

namespace xls {

class SharedStringsWriter {
public:
    // Index of a string; the view must stay valid until write() (the model's own strings).
    std::uint32_t add(std::string_view);
    void reserve(std::size_t more_strings);
    // add() for each, their indexes appended to `indexes`: a batch looks its slots up together,
    // so that a large table's cache misses overlap instead of coming one after another.
    static constexpr std::size_t kBatch = 64;
    void add_all(std::span<const std::string_view>, std::vector<std::uint32_t>& indexes);
    std::size_t unique() const { return strings_.size(); }

    // SST, its CONTINUEs and EXTSST, appended to w. Offsets in EXTSST are w's offsets, so w
    // must hold the Workbook stream from its start.
    void write(ByteWriter& w) const;

    // Bytes of the SST and its CONTINUE headers, near enough to reserve room.
    std::size_t size_estimate() const { return text_bytes_ * 2 + strings_.size() * 3 + 4096; }

private:
    std::uint32_t insert(std::string_view, std::uint64_t hash);
    auto text_at() const {
        return [this](std::size_t i) { return strings_[i]; };
    }

    // Pooled: a large table on large pages saves a TLB miss on most lookups.
    std::vector<std::string_view> strings_;
    sheet::TextIndex index_;
    std::uint32_t total_ = 0;
    std::size_t text_bytes_ = 0;
};

}  // namespace xls
