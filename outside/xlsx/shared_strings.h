#pragma once
// xl/sharedStrings.xml [ECMA-376 Part 1 §18.4]: every text cell's string, stored once.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "outside/sheet/text_index.h"
#include "outside/sheet/value.h"
#include "zip_package.h"

namespace xlsx {

class SharedStringsWriter {
public:
    static std::uint64_t hash(std::string_view s) { return sheet::TextIndex::hash(s); }
    // Asks for the slot of a string ahead of its add(), so that the lookups of a row's strings
    // wait for memory together rather than one after another.
    void prefetch(std::uint64_t hash) const { index_.prefetch(hash); }
    // The index of a string; the view must outlive the writer (the workbook's own strings).
    std::uint32_t add(std::string_view s) { return add(s, hash(s)); }
    std::uint32_t add(std::string_view s, std::uint64_t hash);
    void reserve(std::size_t more);
    bool empty() const { return strings_.empty(); }
    // Into the part open in `package`, a piece at a time.
    void write(std::size_t references, PackageWriter& package) const;

private:
    // A string as the table keeps it: up to 15 bytes in place, so that a probe that finds it (a
    // code or a unit seen before) compares without a trip to the cell it came from; longer ones
    // by reference.
    class Stored {
    public:
        explicit Stored(std::string_view s) noexcept {
            if (s.size() < sizeof bytes_) {
                std::memcpy(bytes_, s.data(), s.size());
                bytes_[kTag] = char(s.size());
            } else {
                const char* data = s.data();
                std::uint32_t size = std::uint32_t(s.size());
                std::memcpy(bytes_, &data, sizeof data);
                std::memcpy(bytes_ + 8, &size, sizeof size);
                bytes_[kTag] = char(kByReference);
            }
        }
        std::string_view view() const noexcept {
            if (std::uint8_t(bytes_[kTag]) != kByReference) return {bytes_, std::size_t(bytes_[kTag])};
            const char* data;
            std::uint32_t size;
            std::memcpy(&data, bytes_, sizeof data);
            std::memcpy(&size, bytes_ + 8, sizeof size);
            return {data, size};
        }

    private:
        static constexpr std::size_t kTag = 15;
        static constexpr std::uint8_t kByReference = 0xFF;
        alignas(8) char bytes_[16] = {};
    };
    auto text_at() const {
        return [this](std::size_t i) { return strings_[i].view(); };
    }
    std::vector<Stored> strings_;
    sheet::TextIndex index_;
};

// The strings in order: rich-text runs joined, phonetic runs (rPh) left out, _xHHHH_ decoded.
// Read a piece at a time.
std::vector<sheet::Value> read_shared_strings(PackageReader& package, const std::string& part);

}  // namespace xlsx
