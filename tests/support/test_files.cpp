/*
 * Reads and writes whole files in binary mode, so line ends pass unchanged on Windows; writing
 * replaces what the file held before.
 */
#include "tests/support/test_files.h"

#include <fstream>
#include <sstream>

namespace test_support {

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

}  // namespace test_support
