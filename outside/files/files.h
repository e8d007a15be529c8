#pragma once
// Files and folders, addressed by the system's own paths in Windows form ("D:\星河机场店 …\系统导出"),
// UTF-8 encoded. On Windows a drive letter is the drive; elsewhere each drive letter is mapped to a
// folder (Drives). Every failure throws FileError with a Chinese description and a number.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "local_time.h"
#include "outside/failure.h"

namespace files {

class FileError : public outside::Failure {
public:
    using Failure::Failure;
};

// Where each drive letter lies on this machine. On Windows an empty map means the real drives.
class Drives {
public:
    Drives() = default;
    void map(char letter, std::filesystem::path folder);  // X: is that folder
    // The documented default off Windows: ~/.stocktake/drives/C and ~/.stocktake/drives/D, made
    // when missing.
    static Drives defaults();
    // The real path of a system path; throws FileError for a path on no known drive.
    std::filesystem::path real(std::string_view system_path) const;
    bool has(char letter) const;

private:
    std::map<char, std::filesystem::path> folders_;
};

struct FileEntry {
    std::string name;  // UTF-8
    std::string path;  // system path: folder + "\" + name
};

// A file to replace as one of several: its new bytes, or none when it is to go.
struct Replacement {
    std::string path;
    std::optional<std::string> bytes;
};

class FileSystem {
public:
    explicit FileSystem(Drives drives);
    virtual ~FileSystem() = default;

    bool drive_exists(std::string_view drive) const;  // "D:"
    bool folder_exists(std::string_view path) const;  // a trailing backslash is allowed
    bool file_exists(std::string_view path) const;    // files only, never a folder
    void create_folder(std::string_view path) const;  // one level; fails when parent missing or name exists
    void delete_folder(std::string_view path) const;  // with everything in it, read-only entries included
    void delete_file(std::string_view path) const;    // forced
    void rename(std::string_view from, std::string_view to) const;
    // Files only, in NTFS order: ascending by name, letters compared without regard to case.
    // Names that Windows cannot hold (\ : * ? " < > | and control characters), which exist only
    // off Windows, are left out of both listings.
    std::vector<FileEntry> list_files(std::string_view folder) const;
    // Folders inside the folder, in the same order. Both listings leave out hidden and system
    // entries (elsewhere: names starting with '.').
    std::vector<FileEntry> list_folders(std::string_view folder) const;
    // Copies the folder with everything in it to `to` (made when missing; its parent must exist),
    // overwriting files that are there.
    void copy_folder(std::string_view from, std::string_view to) const;
    std::uint64_t file_length(std::string_view path) const;
    // When the file was last written, in this machine's local time.
    LocalTime modified(std::string_view path) const;
    std::string read_bytes(std::string_view path) const;
    // The same, but a file longer than at_most bytes is refused before any of it is read
    // (FileError 1007, naming the limit), and so is one that grows past it while it is read.
    std::string read_bytes(std::string_view path, std::uint64_t at_most) const;
    // Writes beside the file, then renames over it: a failed write leaves the older file as it was.
    // The file beside is named "<name>.stocktake-<process id>-<n>.tmp"; such files in the folder
    // whose process is gone (a run killed between the write and the rename) are removed first,
    // and no other file ever is.
    void replace_file(std::string_view path, std::string_view bytes) const;
    // Several files that belong together, replaced as one, so that a reader finds all of them old
    // or all of them new: every new file is written beside its target first (a full disk fails
    // here, with no older file touched), then the older files are moved aside, the new ones
    // renamed into place, and only then are the older ones removed. A failure on the way puts the
    // older files back. A Replacement without bytes removes its file along with the others.
    void replace_files(const std::vector<Replacement>& files) const;
    // Renames a complete file made by another program over `to`, replacing the file there.
    void rename_over(std::string_view from, std::string_view to) const;
    // A scratch file that the next run makes anew (a step's temporary folder): written beside and
    // renamed like replace_file, so no reader sees half a file, but not forced to the disk first,
    // so that a step writing hundreds of them does not wait for the disk each time. The folder is
    // not searched for stale temporary files: the step makes it anew at every run.
    void write_scratch_file(std::string_view path, std::string_view bytes) const;
    // Lines in the ANSI code page (GBK for Chinese; GBK off Windows), each ended by CR LF.
    void write_ansi_text(std::string_view path, const std::vector<std::string>& lines) const;

    std::filesystem::path real(std::string_view path) const { return drives_.real(path); }
    const Drives& drives() const { return drives_; }

protected:
    // Where bytes reach the disk: every save and every copy of this service goes through these
    // two, so that a test can give the service a disk that runs full part-way.
    virtual std::error_code write_file(const std::filesystem::path& file, std::string_view bytes, bool durably) const;
    virtual std::error_code copy_file(const std::filesystem::path& from, const std::filesystem::path& to) const;

private:
    Drives drives_;
};

// System path helpers (Windows form).
std::string join(std::string_view folder, std::string_view name);  // one backslash between
std::string file_name_of(std::string_view path);

}  // namespace files
