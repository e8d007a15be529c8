#pragma once
// A shell that starts nothing: it records each argument vector (with the standard input a watched
// start gives it) and each path handed to the person or shown in its folder, for the tests and for
// stocktake-cli's events.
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
        inputs.emplace_back();
        if (on_start) on_start(argv);
    }
    // Nothing was started, so nothing is left running: a wait for it may end at once. A test that
    // wants the full wait sets tells_end to false (a shell that cannot follow its programs).
    std::function<bool()> start_watched(const std::vector<std::string>& argv, files::WindowStyle style,
                                        const std::string& input) override {
        start(argv, style);
        inputs.back() = input;
        if (!tells_end) return {};
        return [] { return true; };
    }
    void open(const std::filesystem::path& path) override { opened.push_back(path); }
    void reveal(const std::filesystem::path& item) override {
        revealed.push_back(item);
        if (on_reveal) on_reveal(item);
    }

    std::vector<std::vector<std::string>> started;
    std::vector<std::string> inputs;  // beside `started`: what each was given on its standard input
    std::vector<std::filesystem::path> opened;
    std::vector<std::filesystem::path> revealed;
    std::function<void(const std::vector<std::string>&)> on_start;
    std::function<void(const std::filesystem::path&)> on_reveal;
    bool tells_end = true;
};

}  // namespace steps
