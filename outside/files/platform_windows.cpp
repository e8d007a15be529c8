/*
 * Carries out the platform functions with Win32 calls on wide paths. Failed writes, renames and
 * copies return the system's error code in std::system_category. Preparing a deletion means
 * clearing read-only attributes, and whether a process runs is judged by its handle and exit code.
 */
#include <windows.h>

#include "platform.h"

namespace fs = std::filesystem;

namespace files::platform {
namespace {

std::error_code last_error() { return {static_cast<int>(GetLastError()), std::system_category()}; }

void clear_read_only(const fs::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // Attributes that cannot be read are left alone; otherwise only the read-only bit goes and the
    // others are written back.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        SetFileAttributesW(path.c_str(), attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
}

}  // namespace

std::error_code write_durably(const fs::path& path, std::string_view bytes) {
    // The share mode 0 keeps others from opening the file until it is closed.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return last_error();
    std::error_code ec;
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // WriteFile takes a 32-bit length, so the bytes go in pieces of at most 1 GiB: 2.5 GiB
        // needs at least three writes.
        const DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
        DWORD written = 0;
        if (!WriteFile(file, p, chunk, &written, nullptr)) {
            ec = last_error();
            break;
        }
        p += written, left -= written;
    }
    if (!ec && !FlushFileBuffers(file)) ec = last_error();
    // The handle is closed after a failure too, and an earlier error is kept.
    if (!CloseHandle(file) && !ec) ec = last_error();
    return ec;
}

std::error_code rename_over(const fs::path& temp, const fs::path& target) {
    // Without MOVEFILE_COPY_ALLOWED, a target on another volume is an error and not a copy that
    // could stop halfway.
    if (!MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return last_error();
    return {};
}

std::error_code copy_file_over(const fs::path& from, const fs::path& target) {
    // FALSE stands for bFailIfExists, so a file at the target is overwritten.
    if (!CopyFileW(from.c_str(), target.c_str(), FALSE)) return last_error();
    return {};
}

void make_deletable(const fs::path& path) {
    // The item itself comes first, since the walk below starts only for a folder and visits only
    // what is inside it.
    clear_read_only(path);
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(path, ec))) return;
    for (fs::recursive_directory_iterator it(path, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec))
        clear_read_only(it->path());
}

bool is_hidden(const fs::directory_entry& entry) {
    const DWORD attributes = GetFileAttributesW(entry.path().c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so without this test an unreadable entry would
    // count as hidden.
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
}

std::uint64_t process_id() { return GetCurrentProcessId(); }

bool process_running(std::uint64_t id) {
    if (id == 0 || id > MAXDWORD) return false;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(id));
    if (!process) return GetLastError() == ERROR_ACCESS_DENIED;  // there, but not ours to ask
    DWORD code = 0;
    // An ended process can still be opened while someone holds a handle to it, so the exit code
    // decides; if that cannot be read, the process counts as running.
    const bool running = !GetExitCodeProcess(process, &code) || code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}

bool to_local(std::time_t t, std::tm& local) { return localtime_s(&local, &t) == 0; }

}  // namespace files::platform
