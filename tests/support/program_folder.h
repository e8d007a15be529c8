#pragma once
// The folder that holds the running test program: the programs a test starts are found from it
// (under wine a path of the build machine is no Windows path, a path from here is).
#include <filesystem>

namespace test_support {

std::filesystem::path program_folder();

}  // namespace test_support
