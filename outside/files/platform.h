#pragma once
// What the file services need from the operating system beyond std::filesystem.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace files::platform {

// Creates or truncates the file, writes the bytes and flushes them to the disk.
std::error_code write_durably(const std::filesystem::path& path, std::string_view bytes);
// Renames temp over target, replacing a file that is there.
std::error_code rename_over(const std::filesystem::path& temp, const std::filesystem::path& target);
// Copies a file over whatever file is at target. (MinGW's fs::copy_file takes every two files for
// the same one, as Windows has no inode numbers, and refuses.)
std::error_code copy_file_over(const std::filesystem::path& from, const std::filesystem::path& target);
// Makes a file, or a folder and everything in it, deletable: Windows clears the read-only
// attribute; elsewhere folders get the owner's write permission back.
void make_deletable(const std::filesystem::path& path);
// Hidden and system entries, which a plain listing leaves out (elsewhere: names starting with '.').
bool is_hidden(const std::filesystem::directory_entry& entry);
// This process's id, and whether a process of that id is running on this machine (true when
// unsure, so that nothing of a live process is taken away).
std::uint64_t process_id();
bool process_running(std::uint64_t id);
// The time in this machine's time zone; false when the system cannot tell.
bool to_local(std::time_t t, std::tm& local);

}  // namespace files::platform
