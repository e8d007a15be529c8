#pragma once
// A shell that starts nothing: it records each argument vector and each path handed to the
// person, for the tests and for stocktake-cli's events.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "outside/files/shell.h"

namespace steps {

class RecordingShell : public files::Shell {
public:
    void start(const std::vector<std::string>& argv, files::WindowStyle) override {
        started.push_back(argv);
        if (on_start) on_start(argv);
    }
    void open(const std::filesystem::path& path) override { opened.push_back(path); }

    std::vector<std::vector<std::string>> started;
    std::vector<std::filesystem::path> opened;
    std::function<void(const std::vector<std::string>&)> on_start;
};

}  // namespace steps
