#pragma once
// A stocktake workspace as button 1 leaves it, on temporary drives C: and D:, with the scripted
// operator that records what the staff would see and a timer that lets a timed wait pass at once.
// Each step's tests build their exports on top of it.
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
#include "tests/support/temp_folder.h"

namespace step_test {

// The store most step tests count: 星河机场店 on the evening of 2024-03-05.
inline const std::string kStore = "星河机场店";
inline const std::string kRoot = "D:\\星河机场店 2024-03-05 盘点";
inline const steps::LocalTime kNow{2024, 3, 5, 21, 7, 45};

// The scripted operator, which also counts how often the window was let handle its events.
class ScriptedStaff : public steps::ScriptedOperator {
public:
    void yield() override { ++turns; }
    int turns = 0;
};

class TempWorkspace {
public:
    // The workspace button 1 made for kStore, at kRoot.
    TempWorkspace() : TempWorkspace(kRoot.substr(3), kStore) {}
    // folder_name as button 1 makes it: store + " " + date + " 盘点".
    TempWorkspace(std::string folder_name, std::string store) : fs_(drives(dir_.path())) {
        context_.盘点根路径 = "D:\\" + folder_name;
        context_.盘点文件夹名 = std::move(folder_name);
        context_.当前门店名 = std::move(store);
        fs_.create_folder(root());
        for (const char* sub : steps::kWorkspaceFolders) fs_.create_folder(root() + "\\" + sub);
        printer_.on_preview = [this](const print::Printout& p) { op_.record_preview(p.file); };
        timer_.now = [this] { return std::chrono::steady_clock::time_point(elapsed_); };
        timer_.nap = [this](std::chrono::milliseconds d) { elapsed_ += d; };
    }
    TempWorkspace(const TempWorkspace&) = delete;
    TempWorkspace& operator=(const TempWorkspace&) = delete;

    const std::string& root() const { return context_.盘点根路径; }
    steps::StepEnv env(steps::Clock clock = steps::system_clock()) {
        return steps::StepEnv{context_, op_, fs_, std::move(clock), printer_, shell_, timer_};
    }
    // The step run at `now`, as its clock reads.
    steps::StepEnv env_at(steps::LocalTime now) {
        return env([now] { return now; });
    }
    steps::StocktakeContext& context() { return context_; }
    const steps::StocktakeContext& context() const { return context_; }
    ScriptedStaff& op() { return op_; }
    steps::RecordingPrinter& printer() { return printer_; }
    steps::RecordingShell& shell() { return shell_; }
    // What the timed waits let pass.
    std::chrono::milliseconds& elapsed() { return elapsed_; }
    const files::FileSystem& fs() const { return fs_; }
    std::filesystem::path real(const std::string& path) const { return fs_.real(path); }
    // A file put in place, with the folders it lies in.
    void put(const std::string& path, const std::string& bytes) const {
        std::filesystem::create_directories(real(path).parent_path());
        fs_.replace_file(path, bytes);
    }
    // A workbook saved as .xls, as the back office exports it.
    void put_xls(const std::string& path, const sheet::Workbook& book) const { put(path, xls::write_workbook(book)); }
    void put_xlsx(const std::string& path, const sheet::Workbook& book) const { put(path, xlsx::write_workbook(book)); }
    std::string bytes(const std::string& path) const { return fs_.read_bytes(path); }
    // What a step saved, read back through the codec of its format.
    sheet::Workbook read_xls(const std::string& path) const { return xls::read_workbook(bytes(path)); }
    sheet::Workbook read_xlsx(const std::string& path) const { return xlsx::read_workbook(bytes(path)); }

private:
    // C: is named too, so that the map lists the only drives there are (an empty one would mean the
    // machine's own).
    static files::Drives drives(const std::filesystem::path& dir) {
        files::Drives d;
        for (char letter : {'C', 'D'}) {
            std::filesystem::create_directories(dir / std::string(1, letter));
            d.map(letter, dir / std::string(1, letter));
        }
        return d;
    }

    test_support::TempFolder dir_{"stocktake-step-test"};
    files::FileSystem fs_;
    steps::StocktakeContext context_;
    ScriptedStaff op_;
    steps::RecordingPrinter printer_;
    steps::RecordingShell shell_;
    steps::WaitTimer timer_;
    std::chrono::milliseconds elapsed_{0};
};

// An event as one line, so that a failed comparison reads like the screen:
// "status green …", "message 48 [title] …" ("[]" for the application's own title).
inline std::string describe(const steps::Event& e) {
    using K = steps::Event::Kind;
    switch (e.kind) {
        case K::Status: return std::string("status ") + steps::name_of(e.colour) + " " + e.text;
        case K::Message:
            return "message " + std::to_string(int(e.icon)) + " [" + e.title.value_or("") + "] " + e.text;
        default:
            return "other " + e.text;
    }
}

// The same with a message's buttons and every box's answer:
// "message 32 yesno [打开文件夹] 是否打开所在文件夹？ -> no", "input [保存位置] prompt {default} -> text".
inline std::string describe_answered(const steps::Event& e) {
    using K = steps::Event::Kind;
    switch (e.kind) {
        case K::Message:
            return "message " + std::to_string(int(e.icon)) + " " + steps::name_of(e.buttons) + " [" +
                   e.title.value_or("") + "] " + e.text + " -> " + e.answer.value_or("?");
        case K::Input:
            return "input [" + e.title.value_or("") + "] " + e.text + " {" + e.default_text + "} -> " +
                   e.answer.value_or("(cancel)");
        case K::Open: return "open " + e.text;
        case K::Preview: return "preview " + e.text;
        default: return describe(e);
    }
}

inline std::vector<std::string> trace(const steps::ScriptedOperator& op,
                                      std::string (*line)(const steps::Event&) = describe) {
    std::vector<std::string> lines;
    for (const auto& e : op.events()) lines.push_back(line(e));
    return lines;
}
inline std::vector<std::string> answered_trace(const steps::ScriptedOperator& op) { return trace(op, describe_answered); }

}  // namespace step_test
