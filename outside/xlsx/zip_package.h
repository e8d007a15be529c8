#pragma once
// The zip container of an OOXML package [ECMA-376 Part 2, Annex C], read and written through
// outside/zip; what goes wrong there is reported as the workbook's error.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "outside/zip/zip_reader.h"
#include "outside/zip/zip_writer.h"

namespace xlsx {

// What reading may inflate: a part and the whole package, so that a zip bomb ends in an
// error instead of taking the machine's memory. Bounded as the files a step opens are (256 MB,
// steps/common/workbook_file.h): a sheet's XML takes 30 to 40 bytes a cell, so 256 MB is some
// 7 million cells, 65,536 rows of 100 columns, past any export a back office writes; the
// 100,000-row workbook of bench/xlsx inflates to a 33 MB sheet and 8 MB of shared strings.
struct InflateLimits {
    std::size_t part = std::size_t(256) << 20;
    std::size_t total = std::size_t(512) << 20;
};

class PackageReader {
public:
    explicit PackageReader(std::string_view bytes, InflateLimits limits = {});
    ~PackageReader();
    PackageReader(const PackageReader&) = delete;
    PackageReader& operator=(const PackageReader&) = delete;

    // The inflated part, or nothing when the package has no such entry (names compare
    // without regard to case, as OPC part names do).
    std::optional<std::string> read(std::string_view name);
    // The inflated part handed to `take` a piece at a time (pieces of up to kPieceBytes), so that
    // a large part never exists whole; false when the package has no such entry.
    static constexpr std::size_t kPieceBytes = std::size_t(1) << 20;
    static constexpr std::size_t kAheadPieceBytes = std::size_t(256) << 10;  // of a part inflated ahead
    bool read_in_pieces(std::string_view name, const std::function<void(std::string_view)>& take);

private:
    struct Entry;
    std::optional<Entry> open(const std::string& key);
    zip::Archive archive_;
    InflateLimits limits_;
    std::size_t inflated_ = 0;
};

// Builds a package in memory [ECMA-376 Part 2, Annex C]: deflated, sizes up front, no data
// descriptors, no Zip64. A large part is given in pieces, so that its whole text never exists at once: begin()
// it, append to piece() and call flush() between rows, then end() it.
class PackageWriter {
public:
    void reserve(std::size_t bytes) { zip_.reserve(bytes); }
    void add(std::string_view name, std::string_view data);  // a whole part
    void begin(std::string_view name);
    std::string& piece() { return zip_.piece(); }
    void flush() {
        if (zip_.piece().size() >= zip::Writer::kPieceBytes) flush_piece();
    }
    void end();
    std::string finish();

private:
    void flush_piece();
    zip::Writer zip_;
};

// "xl/worksheets/../styles.xml" -> "xl/styles.xml"; a target starting with '/' is absolute.
std::string resolve_part(std::string_view base_dir, std::string_view target);

}  // namespace xlsx
