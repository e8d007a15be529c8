/*
 * Carries out file operations on paths in Windows form: a method turns its path into a real one
 * through the drive map, checks what must hold, acts, and reports failure as a FileError naming
 * the caller's path, not the real one. Saves share one sequence: replaceable() checks the target,
 * beside() names a temporary file in the same folder, write_file() fills it and a rename puts it
 * in place. replace_files() runs that sequence for several files in phases, keeping enough state
 * to undo them.
 */
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <limits>

#include "codepage.h"
#include "file_errors.h"
#include "files.h"
#include "native_path.h"
#include "outside/text/byte_buffer.h"
#include "ntfs_order.h"
#include "platform.h"
#include "system_path.h"
#include "temp_files.h"

namespace fs = std::filesystem;

namespace files {
namespace {

using errors::kFileExists;
using errors::kFileNotFound;
using errors::kPathNotFound;

// Existence tests answer false for paths that are on no drive or not valid names.
template <typename Test>
bool test_path(const Drives& drives, std::string_view path, Test test) {
    // real() throws for a path on no known drive, which becomes a plain no here. A missing entry
    // needs no exception: its status is not_found, for which both callers' tests answer false.
    // Links are followed, so a link to a folder counts as a folder.
    try {
        std::error_code ec;
        return test(fs::status(drives.real(path), ec));
    } catch (const FileError&) {
        return false;
    }
}

// Looks at the link itself, not at what it points to, so a link whose target is gone still counts
// as a taken name.
bool entry_exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// Follows links, and answers no when the entry cannot be queried.
bool is_folder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

bool is_file(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// A name that Windows cannot hold (\ : * ? " < > | or a control character) cannot lie on the
// stores' drives; off Windows such a name is left out of listings, as Windows never shows one,
// rather than listed and then found missing when it is opened by its system path.
bool windows_can_hold(std::string_view name) {
    // The bytes of a Chinese name in UTF-8 are 0x80 and above. As signed chars they would be
    // negative, hence below 0x20, and the name would be refused.
    for (unsigned char c : name)
        if (c < 0x20 || std::string_view("\\:*?\"<>|").find(char(c)) != std::string_view::npos) return false;
    return true;
}

template <typename Keep>
std::vector<FileEntry> list(const Drives& drives, std::string_view folder, Keep keep) {
    const fs::path p = drives.real(folder);
    if (!is_folder(p)) throw errors::make(kPathNotFound, folder);
    std::vector<FileEntry> entries;
    std::error_code ec;
    // The loop stops at the end or at the first error, and an error also makes the iterator equal
    // to end; only ec tells the two apart afterwards.
    for (fs::directory_iterator it(p, ec), end; !ec && it != end; it.increment(ec)) {
        // The kind test has its own code, so an entry that cannot be queried, perhaps because it
        // has just gone, is skipped instead of ending the whole listing as an error in ec would.
        std::error_code kind_ec;
        if (!keep(*it, kind_ec) || platform::is_hidden(*it)) continue;
        std::string name = utf8_of(it->path().filename());
        if (!windows_can_hold(name)) continue;
        entries.push_back({name, join(folder, name)});
    }
    if (ec) throw errors::from(ec, folder, kPathNotFound);
    // A directory iterator promises no order, so the order the header describes comes from this
    // sort alone.
    std::sort(entries.begin(), entries.end(),
              [](const FileEntry& a, const FileEntry& b) { return ntfs_less(a.name, b.name); });
    return entries;
}

}  // namespace

FileSystem::FileSystem(Drives drives) : drives_(std::move(drives)) {}

bool FileSystem::drive_exists(std::string_view drive) const {
    if (drive.empty() || !drives_.has(drive[0])) return false;
    // "D", "D:" and "D:\" are accepted; anything longer, such as "D:\x", is not a drive.
    if (drive.size() > 1 && drive.substr(1) != ":" && drive.substr(1) != ":\\") return false;
    // A known letter is not enough: the root it stands for must be a folder at this moment.
    return folder_exists(std::string(1, drive[0]) + ":\\");
}

bool FileSystem::folder_exists(std::string_view path) const {
    return test_path(drives_, path, [](fs::file_status s) { return fs::is_directory(s); });
}

bool FileSystem::file_exists(std::string_view path) const {
    return test_path(drives_, path, [](fs::file_status s) { return fs::is_regular_file(s); });
}

void FileSystem::create_folder(std::string_view path) const {
    const fs::path p = drives_.real(path);
    if (entry_exists(p)) throw errors::make(kFileExists, path);
    if (!is_folder(p.parent_path())) throw errors::make(kPathNotFound, path);
    std::error_code ec;
    // create_directory returns false without an error when the folder is already there. That
    // happens when another process made it after the check above, and it is reported like any
    // other taken name.
    if (!fs::create_directory(p, ec)) {
        if (ec) throw errors::from(ec, path, kPathNotFound);
        throw errors::make(kFileExists, path);
    }
}

void FileSystem::delete_folder(std::string_view path) const {
    if (detail::parse(path).parts.empty()) throw errors::make(errors::kPermission, path);  // never a whole drive
    const fs::path p = drives_.real(path);
    // remove_all treats a missing path as success, so without this check deleting a folder that is
    // not there would pass silently.
    if (!is_folder(p)) throw errors::make(kPathNotFound, path);
    platform::make_deletable(p);
    std::error_code ec;
    fs::remove_all(p, ec);
    if (ec) throw errors::from(ec, path, kPathNotFound);
}

void FileSystem::delete_file(std::string_view path) const {
    const fs::path p = drives_.real(path);
    std::error_code ec;
    // The status of the link itself: a link is deleted as a link, even a broken one, and its
    // target stays. A real folder is answered with 53, as if no such file existed.
    const fs::file_status s = fs::symlink_status(p, ec);
    if (!fs::exists(s) || fs::is_directory(s)) throw errors::make(kFileNotFound, path);
    platform::make_deletable(p);
    if (!fs::remove(p, ec) || ec) throw errors::from(ec, path, kFileNotFound);
}

void FileSystem::rename(std::string_view from, std::string_view to) const {
    const fs::path source = drives_.real(from);
    const fs::path target = drives_.real(to);
    if (!entry_exists(source)) throw errors::make(kFileNotFound, from);
    // std::filesystem::rename may replace an existing file without asking, so the refusal has to
    // come from here.
    if (entry_exists(target)) throw errors::make(kFileExists, to);
    std::error_code ec;
    fs::rename(source, target, ec);
    if (ec) throw errors::from(ec, to, kPathNotFound);
}

std::vector<FileEntry> FileSystem::list_files(std::string_view folder) const {
    return list(drives_, folder, [](const fs::directory_entry& e, std::error_code& ec) {
        return e.is_regular_file(ec);
    });
}

std::vector<FileEntry> FileSystem::list_folders(std::string_view folder) const {
    return list(drives_, folder, [](const fs::directory_entry& e, std::error_code& ec) {
        return e.is_directory(ec);
    });
}

void FileSystem::copy_folder(std::string_view from, std::string_view to) const {
    const fs::path source = drives_.real(from);
    const fs::path target = drives_.real(to);
    if (!is_folder(source)) throw errors::make(kPathNotFound, from);
    if (!is_folder(target.parent_path())) throw errors::make(kPathNotFound, to);
    std::error_code ec;
    // A lambda cannot name itself, so it receives itself as the last argument. ec is shared by all
    // levels, so an error deep inside ends each enclosing loop in turn.
    const auto copy_into = [&](const fs::path& folder, const fs::path& into, auto& self) -> void {
        // A false result with ec clear means the folder has appeared meanwhile, and the copy goes
        // on into it.
        if (!is_folder(into) && !fs::create_directory(into, ec) && ec) return;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const fs::path destination = into / it->path().filename();
            if (it->is_directory(ec)) {
                self(it->path(), destination, self);
            } else {
                ec = copy_file(it->path(), destination);
            }
            // Must come before the loop's increment(ec), which clears the code when it succeeds;
            // the copy would then go on and report success.
            if (ec) return;
        }
    };
    copy_into(source, target, copy_into);
    // Nothing is undone: files copied before the failure stay. The error names the destination
    // folder, not the entry that failed.
    if (ec) throw errors::from(ec, to, kPathNotFound);
}

LocalTime FileSystem::modified(std::string_view path) const {
    const fs::path p = drives_.real(path);
    std::error_code ec;
    const fs::file_time_type written = fs::last_write_time(p, ec);
    if (ec) throw errors::from(ec, path, kFileNotFound);
    // file_clock has an epoch of its own, so the time is moved to the system clock before it
    // becomes a time_t.
    return local_time(std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written)));
}

std::uint64_t FileSystem::file_length(std::string_view path) const {
    const fs::path p = drives_.real(path);
    if (!is_file(p)) throw errors::make(kFileNotFound, path);
    std::error_code ec;
    const std::uintmax_t n = fs::file_size(p, ec);
    if (ec) throw errors::from(ec, path, kFileNotFound);
    return n;
}

namespace {

// "3.0 GB", "300.5 MB", "256 MB": a size as the staff read it.
std::string size_text(std::uint64_t bytes) {
    constexpr std::uint64_t kMb = std::uint64_t(1) << 20;
    char text[32];
    // 3221225472 bytes give "3.0 GB", 268435456 give "256 MB" and 315097088 give "300.5 MB". One
    // byte more than 256 MB already takes the last form and reads "256.0 MB".
    if (bytes >= 1024 * kMb) std::snprintf(text, sizeof text, "%.1f GB", double(bytes) / double(1024 * kMb));
    else if (bytes % kMb == 0) std::snprintf(text, sizeof text, "%llu MB", static_cast<unsigned long long>(bytes / kMb));
    else std::snprintf(text, sizeof text, "%.1f MB", double(bytes) / double(kMb));
    return text;
}

// Built without errors::make, because the text carries both sizes and make has no description for
// this number.
FileError too_large(std::string_view path, std::uint64_t size, std::uint64_t at_most) {
    return FileError(errors::kTooLarge, "文件过大（" + size_text(size) + "，可读取的上限为 " + size_text(at_most) +
                                            "），不能读取：" + std::string(path));
}

}  // namespace

std::string FileSystem::read_bytes(std::string_view path) const {
    // No size exceeds the largest 64-bit value, so this limit never refuses a file.
    return read_bytes(path, std::numeric_limits<std::uint64_t>::max());
}

std::string FileSystem::read_bytes(std::string_view path, std::uint64_t at_most) const {
    const fs::path p = drives_.real(path);
    if (!is_file(p)) throw errors::make(kFileNotFound, path);
    std::error_code ec;
    // On failure file_size returns the largest uintmax_t, so expected may be used only while ec is
    // clear.
    const std::uint64_t expected = fs::file_size(p, ec);
    if (!ec && expected > at_most) throw too_large(path, expected, at_most);
    std::ifstream in(p, std::ios::binary);
    // The file was seen a moment ago, so a failure to open it is reported as a matter of
    // permission, not as a missing file.
    if (!in) throw errors::make(errors::kPermission, path);
    // Straight into a buffer of the file's size; a file that grew meanwhile is read to its end,
    // or to the limit.
    std::string bytes;
    text::reserve_bytes(bytes, ec ? 0 : expected);
    if (!ec && expected > 0) {
        bytes.resize(expected);
        in.read(bytes.data(), std::streamsize(expected));
        // A file that shrank meanwhile gives fewer bytes than expected; the unread zero bytes at
        // the end are cut off.
        bytes.resize(std::size_t(in.gcount()));
    }
    // Reading exactly the expected bytes does not set eof, so the loop normally runs one empty
    // read to find the end. It does all the reading when the size was 0 or unknown.
    if (!in.eof()) {
        char piece[1 << 16];
        // The last piece is usually short: read() then fails although gcount() is above zero, and
        // its bytes still count. With 70000 bytes left, the passes take 65536 and 4464, and the
        // third finds none and ends the loop.
        while (in.read(piece, sizeof piece) || in.gcount() > 0) {
            bytes.append(piece, std::size_t(in.gcount()));
            // Tested after each piece, so memory holds at most one piece, 64 KB, beyond the limit.
            if (bytes.size() > at_most) throw too_large(path, bytes.size(), at_most);
        }
    }
    // Without this a read broken off by a device error would look like the end of the file, and
    // half a file would be returned as whole.
    if (in.bad()) throw errors::make(errors::kAccess, path);
    return bytes;
}

namespace {

std::error_code write_at_once(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(bytes.data(), std::streamsize(bytes.size()));
    // Closed before the stream is tested, because the last buffered bytes are written here and a
    // full disk may show only now.
    out.close();
    // The stream does not tell the cause, so each failure becomes io_error, which errors::from
    // turns into 75.
    return out ? std::error_code{} : std::make_error_code(std::errc::io_error);
}

std::error_code rename_at_once(const fs::path& temp, const fs::path& target) {
    std::error_code ec;
    fs::rename(temp, target, ec);
    return ec;
}

// The real path of a file to be replaced, once it is known that it can be: its folder exists, and
// it is no folder and no read-only file (what Windows refuses; a rename elsewhere would not).
fs::path replaceable(const Drives& drives, std::string_view path) {
    const fs::path target = drives.real(path);
    if (!is_folder(target.parent_path())) throw errors::make(kPathNotFound, path);
    std::error_code status_ec;
    // A target that does not exist passes both tests below, so the methods that replace files also
    // create them.
    const fs::file_status status = fs::status(target, status_ec);
    if (fs::is_directory(status) ||
        (fs::exists(status) && (status.permissions() & fs::perms::owner_write) == fs::perms::none))
        throw errors::make(errors::kPermission, path);
    return target;
}

// A name of our own beside the target, on the same volume, so that a rename is atomic.
fs::path beside(const fs::path& target) {
    return target.parent_path() / native_path(temp_files::name_for(utf8_of(target.filename())));
}

// For cleaning up, where a second error must not hide the one being reported.
void remove_quietly(const fs::path& p) {
    std::error_code ignored;
    fs::remove(p, ignored);
}

}  // namespace

std::error_code FileSystem::write_file(const fs::path& file, std::string_view bytes, bool durably) const {
    return durably ? platform::write_durably(file, bytes) : write_at_once(file, bytes);
}

std::error_code FileSystem::copy_file(const fs::path& from, const fs::path& to) const {
    return platform::copy_file_over(from, to);
}

void FileSystem::replace_file(std::string_view path, std::string_view bytes) const {
    const fs::path target = replaceable(drives_, path);
    // What a run killed between writing and renaming left beside its files goes with the next save.
    temp_files::remove_stale(target.parent_path());
    const fs::path temp = beside(target);
    std::error_code ec = write_file(temp, bytes, true);
    // Runs only after a complete write, so a half-written file never takes the target's name.
    if (!ec) ec = platform::rename_over(temp, target);
    if (ec) {
        remove_quietly(temp);
        throw errors::from(ec, path, kPathNotFound);
    }
}

void FileSystem::write_scratch_file(std::string_view path, std::string_view bytes) const {
    const fs::path target = replaceable(drives_, path);
    const fs::path temp = beside(target);
    std::error_code ec = write_file(temp, bytes, false);
    if (!ec) ec = rename_at_once(temp, target);
    if (ec) {
        remove_quietly(temp);
        throw errors::from(ec, path, kPathNotFound);
    }
}

void FileSystem::replace_files(const std::vector<Replacement>& files) const {
    // How far one file has got, which is all that undo goes by: fresh names a new file still
    // beside its target, aside the older file once moved away, and placed says that the new file
    // has the target's name.
    struct Place {
        const Replacement& file;
        fs::path target, fresh, aside;
        bool placed = false;
    };
    std::vector<Place> places;
    // Every target is checked before the first write, so a missing folder or a read-only file
    // among them stops the call with none of the targets changed.
    for (const Replacement& f : files) places.push_back({f, replaceable(drives_, f.path), {}, {}});
    for (const Place& p : places) temp_files::remove_stale(p.target.parent_path());

    // Undoes whatever was done, newest first, and reports the failure.
    const auto undo = [&](const std::error_code& ec, std::string_view path) {
        for (auto p = places.rbegin(); p != places.rend(); ++p) {
            // The new file must go before the older one returns; the other way round, this would
            // delete the older file just restored. Where there was no older file, aside is empty
            // and removing the new one restores the former state.
            if (p->placed) remove_quietly(p->target);
            if (!p->aside.empty()) rename_at_once(p->aside, p->target);
            if (!p->fresh.empty()) remove_quietly(p->fresh);
        }
        return errors::from(ec, path, kPathNotFound);
    };
    for (Place& p : places) {
        // A file that is only to go gets no fresh file: the next loop moves it aside, the one
        // after skips it, and the last removes it.
        if (!p.file.bytes) continue;
        // Set before the write, so that undo also removes a file that was only partly written.
        p.fresh = beside(p.target);
        if (const std::error_code ec = write_file(p.fresh, *p.file.bytes, true)) throw undo(ec, p.file.path);
    }
    for (Place& p : places) {
        if (!entry_exists(p.target)) continue;
        // A second name beside the same target, which must differ from fresh because both files
        // exist at once.
        const fs::path aside = beside(p.target);
        if (const std::error_code ec = rename_at_once(p.target, aside)) throw undo(ec, p.file.path);
        // Recorded only after the move succeeded, so undo moves back just what was moved.
        p.aside = aside;
    }
    for (Place& p : places) {
        if (p.fresh.empty()) continue;
        if (const std::error_code ec = platform::rename_over(p.fresh, p.target)) throw undo(ec, p.file.path);
        // The file no longer exists under its temporary name. From here undo has to remove it at
        // the target instead, which placed tells it.
        p.fresh.clear();
        p.placed = true;
    }
    // All new files are in place, so nothing is undone any more and a failed removal is not
    // reported.
    for (const Place& p : places)
        if (!p.aside.empty()) remove_quietly(p.aside);  // one left behind goes with a later save
}

void FileSystem::rename_over(std::string_view from, std::string_view to) const {
    const fs::path source = drives_.real(from);
    // Checked before the target, so a missing source is reported as 53 with its own path; later
    // failures name the target.
    if (!is_file(source)) throw errors::make(kFileNotFound, from);
    const fs::path target = replaceable(drives_, to);
    if (const std::error_code ec = platform::rename_over(source, target)) throw errors::from(ec, to, kPathNotFound);
}

void FileSystem::write_ansi_text(std::string_view path, const std::vector<std::string>& lines) const {
    // All lines are encoded before the file is touched, so one character that does not fit leaves
    // the older file as it was.
    const std::optional<std::string> text = ansi_lines(lines);
    // What the ANSI text stream of the scripting objects does with a character the code page
    // lacks: refuse it, rather than write a '?' in its place.
    if (!text) throw errors::make(errors::kBadArgument, path);
    replace_file(path, *text);
}

}  // namespace files
