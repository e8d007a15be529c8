#pragma once
// A zip archive built in memory [APPNOTE.TXT 4.3, 4.4]: deflated entries with their sizes in the
// local headers, no data descriptors and no Zip64, which every reader (Excel, WPS, Windows' own
// compressed folders, unzip, python's zipfile) takes. A large entry is given in pieces, so that its
// whole text never exists at once: begin() it, append to piece() and call flush() now and then
// (the piece is deflated once it is large enough), then end() it. Throws ZipError.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct z_stream_s;

namespace zip {

// An MS-DOS date and time as zip headers carry them: two-second steps, years 1980 to 2107.
struct DosTime {
    std::uint16_t time = 0;
    std::uint16_t date = (20 << 9) | (1 << 5) | 1;  // 2000-01-01 00:00
};
// Out-of-range years are held to 1980 and 2107, so that a clock gone wrong gives a valid header.
DosTime dos_time(int year, int month, int day, int hour, int minute, int second);

struct EntryOptions {
    DosTime modified;         // the default: a fixed stamp, so that the same content gives the same bytes
    bool utf8_name = false;   // general purpose bit 11: the name is UTF-8 (else code page 437 by the rule)
};

class Writer {
public:
    // Deflate level 1 suits XML, which it still shrinks to under a quarter; higher levels cost
    // twice the time or more for a few percent.
    explicit Writer(int level = 1);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void reserve(std::size_t bytes);
    void add(std::string_view name, std::string_view data, const EntryOptions& options = {});
    void begin(std::string_view name, const EntryOptions& options = {});
    std::string& piece() { return piece_; }
    void flush() {
        if (piece_.size() >= kPieceBytes) deflate_piece();
    }
    void end();
    // The archive; the writer is empty afterwards.
    std::string finish();

    static constexpr std::size_t kPieceBytes = std::size_t(256) << 10;

private:
    struct Entry {
        std::string name;
        EntryOptions options;
        std::uint32_t crc = 0;
        std::uint64_t size = 0, compressed = 0, offset = 0;
    };
    void deflate(std::string_view data, bool last);
    void deflate_piece();
    std::unique_ptr<z_stream_s> z_;
    std::vector<Entry> entries_;
    std::string out_, piece_;
    bool open_ = false;
};

// The 22 bytes of an archive with no entries: the end of central directory record alone.
std::string empty_archive();

}  // namespace zip
