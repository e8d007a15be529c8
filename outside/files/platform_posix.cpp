/*
 * Carries out the platform functions with POSIX calls and std::filesystem. Failed writes, renames
 * and copies come back as error codes, not exceptions. A file flushed by write_durably can be put
 * in place by rename_over, which then flushes the folder too.
 */
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "platform.h"

namespace fs = std::filesystem;

namespace files::platform {

std::error_code write_durably(const fs::path& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return {errno, std::generic_category()};
    std::error_code ec;
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0 && !ec) {
        // One write may take only part of the bytes, so the loop goes on from where it stopped; an
        // interrupted call is simply repeated.
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno != EINTR) ec = {errno, std::generic_category()};
            continue;
        }
        p += n, left -= static_cast<std::size_t>(n);
    }
    if (!ec && ::fsync(fd) != 0) ec = {errno, std::generic_category()};
    // The descriptor is closed after a failure too, and the first error is the one reported.
    if (::close(fd) != 0 && !ec) ec = {errno, std::generic_category()};
    return ec;
}

std::error_code rename_over(const fs::path& temp, const fs::path& target) {
    if (::rename(temp.c_str(), target.c_str()) != 0) return {errno, std::generic_category()};
    // The rename itself reaches the disk with the folder's entry.
    const int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The rename has already taken effect here, so a folder that cannot be opened is not reported
    // as a failure.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

std::error_code copy_file_over(const fs::path& from, const fs::path& target) {
    std::error_code ec;
    fs::copy_file(from, target, fs::copy_options::overwrite_existing, ec);
    return ec;
}

void make_deletable(const fs::path& path) {
    std::error_code ec;
    // Links are not followed, so a link to a folder is left alone. A plain file needs nothing, as
    // deleting it depends on the permissions of its folder.
    if (!fs::is_directory(fs::symlink_status(path, ec))) return;
    // The top folder comes before the walk, which could not read it without the owner's
    // permissions.
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
    for (fs::recursive_directory_iterator it(path, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        // A subfolder gets its permissions before increment steps into it.
        if (it->is_directory(ec) && !it->is_symlink(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        // The loop condition reads the same ec, so an error on one entry would otherwise end the
        // walk.
        ec.clear();
    }
}

bool is_hidden(const fs::directory_entry& entry) {
    const std::string name = entry.path().filename().native();
    return !name.empty() && name[0] == '.';
}

std::uint64_t process_id() { return std::uint64_t(::getpid()); }

bool process_running(std::uint64_t id) {
    // To kill, 0 and negative ids mean process groups, so 0 and numbers that pid_t cannot hold are
    // turned away first.
    if (id == 0 || id > std::uint64_t(std::numeric_limits<pid_t>::max())) return false;
    // Signal 0 only asks: EPERM means the process is there but belongs to someone else.
    return ::kill(pid_t(id), 0) == 0 || errno == EPERM;
}

bool to_local(std::time_t t, std::tm& local) { return localtime_r(&t, &local) != nullptr; }

}  // namespace files::platform
