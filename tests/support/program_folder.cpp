/*
 * Asks the system for the running executable's own path and returns its parent, so the result does
 * not depend on the working directory.
 */
#include "tests/support/program_folder.h"

#include <iterator>

#ifdef _WIN32
#include <windows.h>
#endif

namespace test_support {

std::filesystem::path program_folder() {
#ifdef _WIN32
    wchar_t buffer[MAX_PATH * 4];
    const DWORD n = GetModuleFileNameW(nullptr, buffer, DWORD(std::size(buffer)));
    return std::filesystem::path(std::wstring(buffer, n)).parent_path();
#else
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
#endif
}

}  // namespace test_support
