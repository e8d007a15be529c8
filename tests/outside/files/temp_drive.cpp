#include "temp_drive.h"

#include <fstream>
#include <sstream>

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace files_test {
namespace {

files::Drives drives_for(const fs::path& folder) {
    files::Drives drives;
    drives.map('D', folder);
    return drives;
}

}  // namespace

TempDrive::TempDrive() : fs_(drives_for(folder())) {}

void TempDrive::put(const fs::path& relative, const std::string& bytes) const {
    std::ofstream(folder() / relative, std::ios::binary) << bytes;
}

std::string TempDrive::get(const fs::path& relative) const {
    std::ifstream in(folder() / relative, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

fs::path program_folder() {
#ifdef _WIN32
    wchar_t buffer[MAX_PATH * 4];
    const DWORD n = GetModuleFileNameW(nullptr, buffer, static_cast<DWORD>(std::size(buffer)));
    return fs::path(std::wstring(buffer, n)).parent_path();
#else
    return fs::read_symlink("/proc/self/exe").parent_path();
#endif
}

}  // namespace files_test
