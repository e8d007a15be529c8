#pragma once
// The zip container of an OOXML package [ECMA-376 Part 2, Annex C], through libzip.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace xlsx {

// What reading may inflate: a part and the whole package, so that a zip bomb ends in an
// error instead of taking the machine's memory. A 1,048,576-row sheet of a dozen columns
// inflates to about 500 MB.
struct InflateLimits {
    std::size_t part = std::size_t(768) << 20;
    std::size_t total = std::size_t(1536) << 20;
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

private:
    struct zip* zip_ = nullptr;
    InflateLimits limits_;
    std::size_t inflated_ = 0;
};

// Builds a package in memory: deflated entries with their sizes in the local headers, no data
// descriptors and no Zip64 (FORMATS G, Zip).
class PackageWriter {
public:
    void add(std::string name, std::string data) { parts_.push_back({std::move(name), std::move(data)}); }
    std::string finish();

private:
    struct Part {
        std::string name, data;
    };
    std::vector<Part> parts_;
};

// "xl/worksheets/../styles.xml" -> "xl/styles.xml"; a target starting with '/' is absolute.
std::string resolve_part(std::string_view base_dir, std::string_view target);

}  // namespace xlsx
