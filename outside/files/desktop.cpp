#include "desktop.h"

#include <cstdlib>

#include "file_errors.h"
#include "native_path.h"

#ifdef _WIN32
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>
#endif

namespace files {

std::filesystem::path user_desktop_folder() {
#ifdef _WIN32
    PWSTR folder = nullptr;
    HRESULT hr = SHGetKnownFolderPath(FOLDERID_Desktop, 0, nullptr, &folder);
    if (FAILED(hr)) {
        CoTaskMemFree(folder);
        throw errors::make(errors::kPathNotFound, "桌面");
    }
    std::filesystem::path path(folder);
    CoTaskMemFree(folder);
    return path;
#else
    const char* home = std::getenv("HOME");
    if (!home || !*home) throw errors::make(errors::kPathNotFound, "桌面");
    return std::filesystem::path(home) / "Desktop";
#endif
}

// The desktop as the file service addresses it: on Windows by its own path; elsewhere, where
// the desktop lies on no drive, as a drive C: of its own.
void save_desktop_link(const std::filesystem::path& desktop, std::string_view name, const ShellLink& link) {
#ifdef _WIN32
    const FileSystem fs{Drives()};
    save_shell_link(fs, join(utf8_of(std::filesystem::absolute(desktop)), name), link);
#else
    Drives drives;
    drives.map('C', desktop);
    save_shell_link(FileSystem(std::move(drives)), join("C:", name), link);
#endif
}

}  // namespace files
