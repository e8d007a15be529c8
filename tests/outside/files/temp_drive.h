#pragma once
// A fresh temporary folder mapped as drive D:, removed after the test.
#include <filesystem>
#include <string>

#include "outside/files/files.h"
#include "tests/support/temp_folder.h"

namespace files_test {

class TempDrive {
public:
    TempDrive();

    const std::filesystem::path& folder() const { return folder_.path(); }
    const files::FileSystem& fs() const { return fs_; }
    // Writes a file directly on disk, bypassing the service under test.
    void put(const std::filesystem::path& relative, const std::string& bytes) const;
    std::string get(const std::filesystem::path& relative) const;

private:
    test_support::TempFolder folder_{"stocktake-files"};
    files::FileSystem fs_;
};

}  // namespace files_test
