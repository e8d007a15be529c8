/*
 * Builds the names of temporary files and reads them back, so that leftovers are recognised by
 * name alone. name_for writes the pattern that owner_of takes apart, so the two must change
 * together. remove_stale walks a folder and lets owner_of decide which files are candidates; the
 * counter in name_for is the one state kept between calls.
 */
#include "temp_files.h"

#include <atomic>
#include <chrono>

#include "native_path.h"
#include "platform.h"

namespace fs = std::filesystem;

namespace files::temp_files {
namespace {

constexpr std::string_view kMarker = ".stocktake-";
constexpr std::string_view kEnd = ".tmp";
constexpr std::string_view kArchiveEnd = ".zip";

// Digits only, at least one, no more than fit.
std::optional<std::uint64_t> number(std::string_view digits) {
    // With 19 digits at most, the largest value, 9999999999999999999, still fits 64 bits, so the
    // sum below cannot overflow.
    if (digits.empty() || digits.size() > 19) return std::nullopt;
    std::uint64_t n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + std::uint64_t(c - '0');
    }
    return n;
}

}  // namespace

std::string name_for(std::string_view target_name) {
    static std::atomic<std::uint64_t> counter{0};
    std::string name(target_name);
    name += kMarker;
    name += std::to_string(platform::process_id());
    name += '-';
    name += std::to_string(counter++);
    name += kEnd;
    return name;
}

std::string archive_name_for(std::string_view target_name) {
    return name_for(target_name) + std::string(kArchiveEnd);
}

std::optional<std::uint64_t> owner_of(std::string_view name) {
    if (name.ends_with(std::string(kEnd) + std::string(kArchiveEnd))) name.remove_suffix(kArchiveEnd.size());
    if (!name.ends_with(kEnd)) return std::nullopt;
    name.remove_suffix(kEnd.size());
    // The last marker counts, since the target's own name may contain one; a marker at the very
    // start has no target name before it and is refused. "a.xls.stocktake-812-3.tmp" leaves the
    // ids "812-3" and gives 812.
    const std::size_t marker = name.rfind(kMarker);
    if (marker == std::string_view::npos || marker == 0) return std::nullopt;
    const std::string_view ids = name.substr(marker + kMarker.size());
    const std::size_t dash = ids.find('-');
    if (dash == std::string_view::npos || !number(ids.substr(dash + 1))) return std::nullopt;
    return number(ids.substr(0, dash));
}

void remove_stale(const fs::path& folder) {
    const auto day_ago = fs::file_time_type::clock::now() - std::chrono::hours(24);
    const std::uint64_t self = platform::process_id();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code entry_ec;
        if (!it->is_regular_file(entry_ec)) continue;
        const std::optional<std::uint64_t> owner = owner_of(utf8_of(it->path().filename()));
        if (!owner) continue;
        // On failure last_write_time returns the earliest time there is, which would pass for old;
        // entry_ec, tested after the call, rules that out.
        const bool old = it->last_write_time(entry_ec) < day_ago && !entry_ec;
        if (old || (*owner != self && !platform::process_running(*owner))) fs::remove(it->path(), entry_ec);
    }
}

}  // namespace files::temp_files
