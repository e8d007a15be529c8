#pragma once
// A workspace as button 1 leaves it, on temporary drives C: and D:, with the scripted person, a
// recording shell and a timer that lets a timed wait pass at once while counting the window's turns.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "outside/files/files.h"
#include "steps/common/printer.h"
#include "steps/common/recording_shell.h"
#include "steps/common/scripted_operator.h"
#include "steps/common/step_env.h"
#include "steps/common/workspace_names.h"

namespace pack_test {

namespace fs = std::filesystem;

inline fs::path u8(const std::string& s) { return fs::path(std::u8string(s.begin(), s.end())); }

// The scripted person, who also counts how often the window was let handle its events.
class Person : public steps::ScriptedOperator {
public:
    void yield() override { ++turns; }
    int turns = 0;
};

class PackWorkspace {
public:
    explicit PackWorkspace(std::string store = "星河机场店") : dir_(fresh_dir()), fs_(drives(dir_)) {
        context_.盘点文件夹名 = store + " 2024-03-05 盘点";
        context_.当前门店名 = store;
        context_.盘点根路径 = "D:\\" + context_.盘点文件夹名;
        fs_.create_folder(root());
        for (const char* sub : steps::kWorkspaceFolders) fs_.create_folder(root() + "\\" + sub);
        timer_.now = [this] { return std::chrono::steady_clock::time_point(elapsed); };
        timer_.nap = [this](std::chrono::milliseconds d) { elapsed += d; };
    }
    ~PackWorkspace() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    PackWorkspace(const PackWorkspace&) = delete;
    PackWorkspace& operator=(const PackWorkspace&) = delete;

    steps::StepEnv env() {
        return steps::StepEnv{context_, person, fs_, [] { return steps::LocalTime{2025, 9, 24, 7, 13, 54}; },
                              printer_, shell, timer_};
    }
    const std::string& root() const { return context_.盘点根路径; }
    std::string results() const { return root() + "\\处理结果"; }
    std::string archive() const { return "D:\\盘点打包\\" + context_.盘点文件夹名 + ".zip"; }
    steps::StocktakeContext& context() { return context_; }
    const files::FileSystem& files() const { return fs_; }
    fs::path real(const std::string& path) const { return fs_.real(path); }
    void put(const std::string& path, const std::string& bytes) const {
        fs::create_directories(real(path).parent_path());
        fs_.replace_file(path, bytes);
    }
    std::string bytes(const std::string& path) const { return fs_.read_bytes(path); }

    Person person;
    steps::RecordingShell shell;
    std::chrono::milliseconds elapsed{0};  // what the timed waits let pass

private:
    static fs::path fresh_dir() {
        static std::atomic<int> n{0};
        auto dir = fs::temp_directory_path() /
                   ("stocktake-pack-test-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) +
                    "-" + std::to_string(n++));
        fs::create_directories(dir / "C");
        fs::create_directories(dir / "D");
        return dir;
    }
    static files::Drives drives(const fs::path& dir) {
        files::Drives d;
        d.map('C', dir / "C");
        d.map('D', dir / "D");
        return d;
    }

    fs::path dir_;
    files::FileSystem fs_;
    steps::StocktakeContext context_;
    steps::RecordingPrinter printer_;
    steps::WaitTimer timer_;
};

// The events as lines that read like the screen.
inline std::vector<std::string> trace(const steps::ScriptedOperator& op) {
    using K = steps::Event::Kind;
    std::vector<std::string> lines;
    for (const auto& e : op.events()) {
        switch (e.kind) {
            case K::Status: {
                const char* colour[] = {"blue", "green", "red"};
                lines.push_back(std::string("status ") + colour[int(e.colour)] + " " + e.text);
                break;
            }
            case K::Message: {
                const char* buttons[] = {"ok", "yesno", "yesnocancel"};
                lines.push_back("message " + std::to_string(int(e.icon)) + " " + buttons[int(e.buttons)] + " [" +
                                e.title.value_or("") + "] " + e.text + " -> " + e.answer.value_or("?"));
                break;
            }
            case K::Input:
                lines.push_back("input [" + e.title.value_or("") + "] " + e.text + " {" + e.default_text + "} -> " +
                                e.answer.value_or("(cancel)"));
                break;
            case K::Open: lines.push_back("open " + e.text); break;
            case K::Preview: lines.push_back("preview " + e.text); break;
        }
    }
    return lines;
}

}  // namespace pack_test
