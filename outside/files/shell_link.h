#pragma once
// A Windows shell link (.lnk) written by our own code, as the published Shell Link Binary File
// Format [MS-SHLLINK] lays it out, so that the same bytes come out on every platform.
#include <string>
#include <string_view>

#include "files.h"

namespace files {

struct ShellLink {
    std::string target;             // a local path in Windows form, UTF-8: D:\星河机场店 2024-03-05 盘点
    bool target_is_folder = true;
    std::string working_directory;
    int show_command = 1;           // SW_SHOWNORMAL
    std::string description;
    std::string icon_location;      // shell32.dll
    int icon_index = 0;
};

std::string shell_link_bytes(const ShellLink& link);
// Saves the link at a system path through FileSystem::replace_file: an older link stays whole
// when the save fails. Throws FileError.
void save_shell_link(const FileSystem& fs, std::string_view path, const ShellLink& link);

}  // namespace files
