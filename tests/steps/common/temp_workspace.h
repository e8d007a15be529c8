#pragma once
// A stocktake workspace as button 1 leaves it, on a temporary drive D:, with the scripted operator
// that records what the staff would see. Each step's tests build their exports on top of it.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "outside/files/files.h"
#include "outside/sheet/workbook.h"
#include "outside/xls/xls.h"
#include "outside/xlsx/xlsx.h"
#include "steps/common/printer.h"
#include "steps/common/recording_shell.h"
#include "steps/common/scripted_operator.h"
#include "steps/common/step_env.h"
#include "steps/common/workspace_names.h"

namespace step_test {

// The store most step tests count: 星河机场店 on the evening of 2024-03-05.
inline const std::string kStore = "星河机场店";
inline const std::string kRoot = "D:\\星河机场店 2024-03-05 盘点";
inline const steps::LocalTime kNow{2024, 3, 5, 21, 7, 45};

class TempWorkspace {
public:
    // The workspace button 1 made for kStore, at kRoot.
    TempWorkspace() : TempWorkspace(kRoot.substr(3), kStore) {}
    // folder_name as button 1 makes it: store + " " + date + " 盘点".
    TempWorkspace(std::string folder_name, std::string store) : dir_(fresh_dir()), fs_(drive_d(dir_)) {
        context_.盘点根路径 = "D:\\" + folder_name;
        context_.盘点文件夹名 = std::move(folder_name);
        context_.当前门店名 = std::move(store);
        fs_.create_folder(root());
        for (const char* sub : steps::kWorkspaceFolders) fs_.create_folder(root() + "\\" + sub);
        printer_.on_preview = [this](const print::Printout& p) { op_.record_preview(p.file); };
    }
    ~TempWorkspace() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempWorkspace(const TempWorkspace&) = delete;
    TempWorkspace& operator=(const TempWorkspace&) = delete;

    const std::string& root() const { return context_.盘点根路径; }
    steps::StepEnv env(steps::Clock clock = steps::system_clock()) {
        return steps::StepEnv{context_, op_, fs_, std::move(clock), printer_, shell_};
    }
    // The step run at `now`, as its clock reads.
    steps::StepEnv env_at(steps::LocalTime now) {
        return env([now] { return now; });
    }
    steps::StocktakeContext& context() { return context_; }
    steps::ScriptedOperator& op() { return op_; }
    steps::RecordingPrinter& printer() { return printer_; }
    steps::RecordingShell& shell() { return shell_; }
    const files::FileSystem& fs() const { return fs_; }
    void put(const std::string& path, const std::string& bytes) const { fs_.replace_file(path, bytes); }
    // A workbook saved as .xls, as the back office exports it.
    void put_xls(const std::string& path, const sheet::Workbook& book) const { put(path, xls::write_workbook(book)); }
    void put_xlsx(const std::string& path, const sheet::Workbook& book) const { put(path, xlsx::write_workbook(book)); }
    // What a step saved, read back through the codec of its format.
    sheet::Workbook read_xls(const std::string& path) const { return xls::read_workbook(fs_.read_bytes(path)); }
    sheet::Workbook read_xlsx(const std::string& path) const { return xlsx::read_workbook(fs_.read_bytes(path)); }

private:
    static std::filesystem::path fresh_dir() {
        static std::atomic<int> n{0};
        auto dir = std::filesystem::temp_directory_path() /
                   ("stocktake-step-test-" +
                    std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "-" +
                    std::to_string(n++));
        std::filesystem::create_directories(dir);
        return dir;
    }
    static files::Drives drive_d(const std::filesystem::path& dir) {
        files::Drives d;
        d.map('D', dir);
        return d;
    }

    std::filesystem::path dir_;
    files::FileSystem fs_;
    steps::StocktakeContext context_;
    steps::ScriptedOperator op_;
    steps::RecordingPrinter printer_;
    steps::RecordingShell shell_;
};

// An event as one line, so that a failed comparison reads like the screen:
// "status green …", "message 48 [title] …" ("[]" for the application's own title).
inline std::string describe(const steps::Event& e) {
    using K = steps::Event::Kind;
    switch (e.kind) {
        case K::Status: {
            const char* colour[] = {"blue", "green", "red"};
            return std::string("status ") + colour[int(e.colour)] + " " + e.text;
        }
        case K::Message:
            return "message " + std::to_string(int(e.icon)) + " [" + e.title.value_or("") + "] " + e.text;
        default:
            return "other " + e.text;
    }
}

inline std::vector<std::string> trace(const steps::ScriptedOperator& op) {
    std::vector<std::string> lines;
    for (const auto& e : op.events()) lines.push_back(describe(e));
    return lines;
}

}  // namespace step_test
