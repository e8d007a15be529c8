#include "zip_package.h"

#include <algorithm>

#include "outside/reading/read_error.h"
#include "write_failure.h"
#include "outside/zip/read_ahead.h"
#include "outside/zip/zip_error.h"

namespace xlsx {

using reading::damaged, reading::too_large, reading::not_a_workbook;

namespace {

[[noreturn]] void past_room(const std::string& key, std::size_t room) {
    too_large(key, "解压后超过 " + std::to_string(room >> 20) + " MB");
}

// Runs a piece of zip work in reading and reports its failure as the workbook's.
template <class Work>
auto as_read(Work&& work) -> decltype(work()) {
    try {
        return work();
    } catch (const zip::ZipError& e) {
        switch (e.fault()) {
            case zip::Fault::NotAZip: not_a_workbook("不是 xlsx 格式（" + e.why() + "）");
            case zip::Fault::Damaged: damaged(e.where(), e.why());
            case zip::Fault::TooLarge: too_large(e.where(), e.why());
            case zip::Fault::WriteFailed: break;
        }
        throw;
    }
}

// The same in writing: whatever the archive refuses, the workbook cannot be written.
template <class Work>
auto as_write(Work&& work) -> decltype(work()) {
    try {
        return work();
    } catch (const zip::ZipError& e) {
        fail_write(e.why());
    }
}

}  // namespace

PackageReader::PackageReader(std::string_view bytes, InflateLimits limits)
    : archive_(as_read([&] { return zip::Archive(bytes); })), limits_(limits) {}

PackageReader::~PackageReader() = default;

struct PackageReader::Entry {
    zip::Archive::Reader file;
    std::size_t room;      // what it may inflate to
    std::size_t expected;  // as the directory states it, within what the data can hold
};

std::optional<PackageReader::Entry> PackageReader::open(const std::string& key) {
    const zip::Archive::Entry* entry = archive_.find(key);
    if (!entry && !key.empty() && key[0] == '/') entry = archive_.find(std::string_view(key).substr(1));
    if (!entry) return std::nullopt;
    const std::size_t room = std::min(limits_.part, limits_.total - std::min(limits_.total, inflated_));
    if (entry->size > room) past_room(key, room);
    // Deflate makes at most 1,032 bytes of a byte: a size that claims more is not believed.
    const std::uint64_t plausible = entry->method == 0 ? entry->compressed : entry->compressed * 1032 + 1024;
    return Entry{as_read([&] { return archive_.open(*entry); }), room, std::size_t(std::min(entry->size, plausible))};
}

namespace {

// Reads up to `n` bytes, fewer only at the end of the entry; the count read.
std::size_t fill(zip::Archive::Reader& file, char* into, std::size_t n) {
    std::size_t filled = 0;
    while (filled < n) {
        const std::size_t got = as_read([&] { return file.read(into + filled, n - filled); });
        if (got == 0) break;
        filled += got;
    }
    return filled;
}

}  // namespace

std::optional<std::string> PackageReader::read(std::string_view name) {
    std::string key(name);
    std::optional<Entry> e = open(key);
    if (!e) return std::nullopt;
    std::string data;
    // The stated size, read in one piece; then whatever more there is, which the directory did
    // not own up to, in small steps and never past the limit.
    data.resize(e->expected);
    data.resize(fill(e->file, data.data(), data.size()));
    char more[16384];
    while (std::size_t n = fill(e->file, more, sizeof more)) {
        if (data.size() + n > e->room) past_room(key, e->room);
        data.append(more, n);
    }
    inflated_ += data.size();
    return data;
}

bool PackageReader::read_in_pieces(std::string_view name, const std::function<void(std::string_view)>& take) {
    std::string key(name);
    std::optional<Entry> e = open(key);
    if (!e) return false;
    std::size_t total = 0;
    auto hand_on = [&](std::string_view piece) {
        total += piece.size();
        if (total > e->room) past_room(key, e->room);
        inflated_ += piece.size();
        take(piece);
    };
    // A large part is inflated ahead on a thread of its own while the pieces before are read.
    if (e->expected > kAheadPieceBytes && zip::ReadAhead::enabled()) {
        zip::ReadAhead ahead(e->file, kAheadPieceBytes);
        while (true) {
            const std::string_view piece = as_read([&] { return ahead.next(); });
            if (piece.empty()) break;
            hand_on(piece);
        }
        return true;
    }
    // A small part needs no megabyte: one piece a little past its stated size (the size may lie).
    std::string piece(std::clamp<std::size_t>(e->expected + 1, 4096, kPieceBytes), '\0');
    while (std::size_t n = fill(e->file, piece.data(), piece.size())) {
        hand_on(std::string_view(piece.data(), n));
        if (n < piece.size()) break;
    }
    return true;
}

void PackageWriter::add(std::string_view name, std::string_view data) {
    as_write([&] { zip_.add(name, data); });
}

void PackageWriter::begin(std::string_view name) {
    as_write([&] { zip_.begin(name); });
}

void PackageWriter::flush_piece() {
    as_write([&] { zip_.flush(); });
}

void PackageWriter::end() {
    as_write([&] { zip_.end(); });
}

std::string PackageWriter::finish() {
    return as_write([&] { return zip_.finish(); });
}

std::string resolve_part(std::string_view base_dir, std::string_view target) {
    std::string path;
    if (!target.empty() && target[0] == '/') target.remove_prefix(1);
    else path = std::string(base_dir);
    std::vector<std::string> parts;
    auto push = [&](std::string_view all) {
        std::size_t i = 0;
        while (i <= all.size()) {
            std::size_t j = all.find('/', i);
            if (j == std::string_view::npos) j = all.size();
            std::string_view seg = all.substr(i, j - i);
            if (seg == "..") {
                if (!parts.empty()) parts.pop_back();
            } else if (!seg.empty() && seg != ".") {
                parts.emplace_back(seg);
            }
            i = j + 1;
        }
    };
    push(path);
    push(target);
    std::string out;
    for (const auto& p : parts) {
        if (!out.empty()) out += '/';
        out += p;
    }
    return out;
}

}  // namespace xlsx
