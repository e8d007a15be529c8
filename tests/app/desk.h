#pragma once
// A window on a temporary drive D: and desktop, driven by hand, with a fixed clock and the
// scripted Operator; events are compared as the JSON lines stocktake-cli prints.
#include <filesystem>
#include <string>
#include <vector>

#include "app/cli/json_events.h"
#include "app/plain_form.h"
#include "outside/files/native_path.h"
#include "steps/common/printer.h"
#include "steps/common/recording_shell.h"
#include "steps/common/scripted_operator.h"
#include "tests/steps/workspace/workspace_desk.h"

namespace apptest {

namespace fs = std::filesystem;

using workspace_test::desk_drives;
using workspace_test::TempFolder;
using workspace_test::u8;

struct Desk {
    explicit Desk(bool with_drive_d = true, const fs::path& d_elsewhere = {})
        : files(desk_drives(tmp.path(), with_drive_d, d_elsewhere)) {
        fs::create_directories(desktop);
        window.load();
        op.clear();
    }
    // The events since the last call, as JSON lines.
    std::vector<std::string> events() {
        std::vector<std::string> lines;
        for (const steps::Event& e : op.events()) lines.push_back(cli::event_line(e));
        op.clear();
        return lines;
    }
    void answer(const std::string& a) { op.add_answer(a); }
    fs::path workspace(const std::string& folder_name) const { return drive / u8(folder_name); }
    const steps::StocktakeContext& context() const { return window.stocktake.context(); }

    TempFolder tmp{"stocktake-desk-test"};
    fs::path drive = tmp.path() / "D";
    fs::path desktop = tmp.path() / "desktop";
    files::FileSystem files;
    std::vector<std::string> shortcuts;
    steps::LocalTime now{2024, 3, 5, 10, 0, 0};
    steps::ScriptedOperator op;
    steps::RecordingPrinter printer;
    steps::RecordingShell shell;
    app::PlainWindow window{op, files, printer, shell, [this] { return now; },
                            steps::Desktop{desktop, [this](const std::string& p) { shortcuts.push_back(p); }}};
};

// What the staff read, as stocktake-cli prints it.
inline std::string message(const std::string& title, int icon, const std::string& buttons, const std::string& text,
                           const std::string& answer) {
    return "{\"event\":\"message\",\"title\":" + (title.empty() ? std::string("null") : cli::json_string(title)) +
           ",\"icon\":" + std::to_string(icon) + ",\"buttons\":\"" + buttons + "\",\"text\":" +
           cli::json_string(text) + ",\"answer\":\"" + answer + "\"}";
}
inline std::string status(const std::string& text, const std::string& colour) {
    return "{\"event\":\"status\",\"text\":" + cli::json_string(text) + ",\"colour\":\"" + colour + "\"}";
}

}  // namespace apptest
