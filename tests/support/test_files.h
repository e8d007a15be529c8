#pragma once
// Files the tests read and write directly, beside the file service under test.
#include <filesystem>
#include <string>

namespace test_support {

std::string read_file(const std::filesystem::path&);
void write_file(const std::filesystem::path&, const std::string& bytes);

}  // namespace test_support
