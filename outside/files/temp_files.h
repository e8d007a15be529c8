#pragma once
// Our temporary files, written beside a file before they are renamed over it. They carry one
// pattern, "<name>.stocktake-<process id>-<n>.tmp", so that a save can tell them from everything
// else in the folder and remove those that a killed run left behind. An archive that a program of
// Windows writes for us ends ".tmp.zip" (PowerShell's Compress-Archive insists on the extension).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace files::temp_files {

// The temporary name for a file of that name, unique in this process.
std::string name_for(std::string_view target_name);
// The same with ".zip" after it.
std::string archive_name_for(std::string_view target_name);
// The id of the process that made a temporary file of this name; none for any other name.
std::optional<std::uint64_t> owner_of(std::string_view name);
// Removes the temporary files in `folder` whose process is no longer running, or that are older
// than a day (a process id may have been given again since). Nothing else is touched, and a
// file that cannot be removed is left for a later save.
void remove_stale(const std::filesystem::path& folder);

}  // namespace files::temp_files
