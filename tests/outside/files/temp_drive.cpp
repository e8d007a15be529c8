#include "temp_drive.h"

#include <atomic>
#include <fstream>
#include <random>
#include <sstream>

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace files_test {
namespace {

fs::path make_folder() {
    std::random_device random;
    const fs::path folder = fs::temp_directory_path() / ("stocktake-files-" + std::to_string(random()));
    fs::create_directories(folder);
    return folder;
}

files::Drives drives_for(const fs::path& folder) {
    files::Drives drives;
    drives.map('D', folder);
    return drives;
}

}  // namespace

TempDrive::TempDrive() : folder_(make_folder()), fs_(drives_for(folder_)) {}

TempDrive::~TempDrive() {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(folder_, ec);
}

void TempDrive::put(const fs::path& relative, const std::string& bytes) const {
    std::ofstream(folder_ / relative, std::ios::binary) << bytes;
}

std::string TempDrive::get(const fs::path& relative) const {
    std::ifstream in(folder_ / relative, std::ios::binary);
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
