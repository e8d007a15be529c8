#pragma once
// The current user's desktop: where it is, and a shell link saved on it.
#include <filesystem>
#include <string_view>

#include "shell_link.h"

namespace files {

// Windows: the shell's Desktop known folder; elsewhere ~/Desktop. Throws FileError.
std::filesystem::path user_desktop_folder();

// Saves the link as `name` in the desktop folder, replacing one that is there. Throws FileError,
// naming the link's path.
void save_desktop_link(const std::filesystem::path& desktop, std::string_view name, const ShellLink& link);

}  // namespace files
