/*
 * Turns Windows-style system paths into real paths of this machine. The parser splits a text into
 * a drive letter and cleaned parts, or on Windows into the parts of a network share with drive 0.
 * Drives::real then puts the parts below the folder mapped to the drive, or below the real drive
 * where the map is empty on Windows. Bad names and unknown drives end in errors that carry the
 * path as it was given.
 */
#include <cctype>
#include <cstdlib>

#include "file_errors.h"
#include "files.h"
#include "native_path.h"
#include "system_path.h"

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace files {
namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

// Gives 0 for a character that is no letter, so the result serves both as a test and, in upper
// case, as the key of the drive map.
char drive_letter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : 0;
}

// The characters a Windows file or folder name cannot hold, so that every platform refuses the
// same names (and a name can never be read as a drive, a wildcard or a device stream).
bool valid_name(std::string_view name) {
    for (char c : name) {
        // Bytes of UTF-8 names from 0x80 up would be negative as a signed char and be refused as
        // control characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || std::string_view("<>:\"|?*").find(c) != std::string_view::npos) return false;
    }
    return true;
}

}  // namespace

namespace detail {

SystemPath parse(std::string_view system_path) {
    SystemPath result;
    std::string_view rest = system_path;
    if (rest.size() >= 2 && drive_letter(rest[0]) && rest[1] == ':') {
        result.drive = drive_letter(rest[0]);
        rest.remove_prefix(2);
    } else {
#ifdef _WIN32
        // Without a drive letter only a share path such as \\server\share goes on from here, and
        // its drive stays 0.
        if (!(rest.size() > 2 && is_separator(rest[0]) && is_separator(rest[1])))
            throw errors::make(errors::kPathNotFound, system_path);
#else
        throw errors::make(errors::kPathNotFound, system_path);
#endif
    }
    while (!rest.empty()) {
        std::size_t end = 0;
        while (end < rest.size() && !is_separator(rest[end])) ++end;
        const std::string_view part = rest.substr(0, end);
        // The separator goes with the part, so a doubled one gives an empty part, which is
        // skipped.
        rest.remove_prefix(end < rest.size() ? end + 1 : end);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // At the root ".." has no effect: C:\a\..\..\b gives C:\b. On a share the first two
            // parts, server and share name, cannot be removed.
            if (!result.parts.empty() && !(result.drive == 0 && result.parts.size() <= 2)) result.parts.pop_back();
            continue;
        }
        if (!valid_name(part)) throw errors::make(errors::kBadFileName, system_path);
        result.parts.emplace_back(part);
    }
    if (result.drive == 0 && result.parts.size() < 2) throw errors::make(errors::kPathNotFound, system_path);
    return result;
}

}  // namespace detail

void Drives::map(char letter, fs::path folder) {
    const char d = drive_letter(letter);
    // A letter mapped twice keeps the later folder; a character that is no letter is ignored.
    if (d) folders_[d] = std::move(folder);
}

Drives Drives::defaults() {
    Drives drives;
#ifndef _WIN32
    std::string home;
    // An empty HOME counts as unset. The user database is asked next, and the current folder is
    // the last resort.
    if (const char* h = std::getenv("HOME"); h && *h) {
        home = h;
    } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) {
        home = pw->pw_dir;
    } else {
        home = ".";
    }
    const fs::path base = fs::path(home) / ".stocktake" / "drives";
    for (char letter : {'C', 'D'}) {
        // A folder that cannot be created does not stop the start; the letter is mapped all the
        // same.
        std::error_code ec;
        fs::create_directories(base / std::string(1, letter), ec);  // first start: the drives exist
        drives.map(letter, base / std::string(1, letter));
    }
#endif
    return drives;
}

// A map that is not empty holds the only drives there are, on Windows too: tests and scripted
// runs never reach a real drive they did not name.
bool Drives::has(char letter) const {
    const char d = drive_letter(letter);
    if (!d) return false;
#ifdef _WIN32
    if (folders_.empty()) return true;
#endif
    return folders_.count(d) != 0;
}

fs::path Drives::real(std::string_view system_path) const {
    const detail::SystemPath parsed = detail::parse(system_path);
    fs::path result;
    if (parsed.drive == 0) {
        // The parser guarantees at least two parts when the drive is 0, so both indexes exist.
        result = native_path("\\\\" + parsed.parts[0] + "\\" + parsed.parts[1] + "\\");
        for (std::size_t i = 2; i < parsed.parts.size(); ++i) result /= native_path(parsed.parts[i]);
        return result;
    }
    // A mapped folder wins over the real drive of that letter; the next branch is reached only on
    // Windows with an empty map.
    if (auto it = folders_.find(parsed.drive); it != folders_.end()) {
        result = it->second;
    } else if (has(parsed.drive)) {
        result = native_path(std::string(1, parsed.drive) + ":\\");
    } else {
        throw errors::make(errors::kPathNotFound, system_path);
    }
    for (const std::string& part : parsed.parts) result /= native_path(part);
    return result;
}

std::string join(std::string_view folder, std::string_view name) {
    std::string out(folder);
    // An empty folder gets no separator, so the name alone comes back and not a path from the
    // root.
    if (!out.empty() && !is_separator(out.back())) out += '\\';
    out += name;
    return out;
}

std::string file_name_of(std::string_view path) {
    const std::size_t cut = path.find_last_of("\\/");
    // A path that ends in a separator gives an empty name.
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

}  // namespace files
