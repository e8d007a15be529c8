#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when the test
// is done (read-only files and folders included). Every test that needs room on disk makes it here.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>

namespace test_support {

class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "stocktake-test") : path_(fresh(prefix)) {
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    // The clock and a counter: unique across the test programs that run at once and within one.
    static std::filesystem::path fresh(const std::string& prefix) {
        static std::atomic<int> n{0};
        return std::filesystem::temp_directory_path() /
               (prefix + "-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "-" +
                std::to_string(n++));
    }

    std::filesystem::path path_;
};

}  // namespace test_support
