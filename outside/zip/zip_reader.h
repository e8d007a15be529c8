#pragma once
// A zip archive held in memory, read [APPNOTE.TXT 6.3.10, 4.3 and 4.4]: the central directory,
// Zip64 sizes and offsets, stored and deflated entries inflated through zlib with their CRC-32
// checked. Every offset and size comes from the file and is checked against the bytes there are;
// what does not hold throws ZipError.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct z_stream_s;

namespace zip {

class Archive {
public:
    struct Entry {
        std::string name;
        std::uint16_t flags = 0, method = 0;
        std::uint32_t crc = 0;
        std::uint64_t compressed = 0, size = 0, header_offset = 0;
        bool encrypted() const { return flags & 0x0001; }
        bool utf8_name() const { return flags & 0x0800; }
    };

    // Throws ZipError (NotAZip, Damaged) when the bytes hold no readable directory. The archive
    // reads the bytes where they are: they must outlive it.
    explicit Archive(std::string_view bytes);

    // The first entry of that name, ASCII letters compared without case (as OPC compares part
    // names; an archive of files has no two names that differ only so); or null.
    const Entry* find(std::string_view name) const;
    const std::vector<Entry>& entries() const { return entries_; }

    // An entry's content, a piece at a time.
    class Reader {
    public:
        Reader(std::string_view data, const Entry& entry);  // data: the entry's compressed bytes
        ~Reader();
        Reader(Reader&&) noexcept;
        Reader& operator=(Reader&&) = delete;
        // Up to n bytes; fewer only at the end of the entry, 0 after it. Throws when the data is
        // damaged or its CRC-32 is not the one the directory states.
        std::size_t read(char* into, std::size_t n);

    private:
        std::string_view data_;
        const Entry* entry_;
        std::unique_ptr<z_stream_s> z_;
        std::size_t stored_at_ = 0;
        std::uint32_t crc_ = 0;
        bool done_ = false;
    };
    Reader open(const Entry&) const;

private:
    std::string_view bytes_;
    std::vector<Entry> entries_;
};

}  // namespace zip
