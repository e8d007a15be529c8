#pragma once
// Reads streams out of a compound file (CFB v3 with 512-byte and v4 with 4096-byte sectors),
// through FAT, DIFAT and mini FAT. Every chain walk keeps a visited set and stops at the file's
// size, so cyclic or out-of-range chains are Damaged faults, never hangs.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xls {

bool looks_like_compound_file(std::string_view bytes);

class CompoundFile {
public:
    explicit CompoundFile(std::string_view bytes);  // throws ReadError

    struct Entry {
        std::u16string name;
        std::uint8_t type = 0;
        std::uint32_t start = 0;
        std::uint64_t size = 0;
    };
    const std::vector<Entry>& entries() const { return entries_; }

    // The first stream whose name equals one of `names` (compared ignoring ASCII case), in the
    // order the names are given.
    std::optional<std::string> read_stream(std::initializer_list<std::u16string_view> names) const;
    std::string read(const Entry&) const;
    // The same without a copy when the stream's sectors follow each other in the file (as most
    // writers lay out the Workbook stream); otherwise assembled into `storage`.
    std::optional<std::string_view> view_stream(std::initializer_list<std::u16string_view> names,
                                                std::string& storage) const;

private:
    struct Header;
    static Header read_header(std::string_view bytes);
    std::vector<std::uint32_t> fat_sectors(const Header&) const;
    void read_fat(const std::vector<std::uint32_t>& sectors);
    void read_directory(std::uint32_t first, bool version3);
    static Entry directory_entry(std::string_view bytes, bool version3);
    std::vector<std::uint32_t> chain(std::uint32_t start, const std::vector<std::uint32_t>& fat,
                                     std::size_t limit, const char* what) const;
    std::string_view sector(std::uint32_t id) const;
    std::string read_regular(std::uint32_t start, std::uint64_t size) const;
    const Entry* find(std::initializer_list<std::u16string_view> names) const;
    std::string read_mini(std::uint32_t start, std::uint64_t size) const;

    std::string_view bytes_;
    std::size_t sector_size_ = 512;
    std::size_t mini_sector_size_ = 64;
    std::uint32_t sector_count_ = 0;
    std::vector<std::uint32_t> fat_;
    std::vector<Entry> entries_;
    // Loaded on first use: most workbooks keep their Workbook stream out of the mini stream.
    mutable std::vector<std::uint32_t> mini_fat_;
    mutable std::string mini_stream_;
    mutable bool mini_stream_loaded_ = false;
    std::uint32_t first_mini_fat_ = 0, mini_fat_count_ = 0;
};

}  // namespace xls
