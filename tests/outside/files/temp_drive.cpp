/*
 * Backs drive D: of a FileSystem with the temporary folder, and reads and writes there through
 * binary streams, so that line ends stay as given.
 */
#include "temp_drive.h"

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace files_test {
namespace {

files::Drives drives_for(const fs::path& folder) {
    files::Drives drives;
    drives.map('D', folder);
    return drives;
}

}  // namespace

// folder_ is declared before fs_, so it already exists when this initialiser calls folder(); the
// declarations must keep that order.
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

}  // namespace files_test
