#pragma once
// Button 1 on a temporary drive D: and desktop: the store controls as plain data, a fixed clock,
// the scripted operator and the context that the step fills.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "outside/files/files.h"
#include "steps/common/scripted_operator.h"
#include "steps/workspace/workspace.h"
#include "tests/support/temp_folder.h"

namespace workspace_test {

namespace fs = std::filesystem;

inline fs::path u8(const std::string& s) { return fs::path(std::u8string(s.begin(), s.end())); }

using test_support::TempFolder;

// C: and D: as folders under root, D: left out or put elsewhere. C: is always named (no step writes
// there), so that the map lists the only drives there are: an empty one would mean the machine's own
// drives, and on Windows its D: is found.
inline files::Drives desk_drives(const fs::path& root, bool with_drive_d, const fs::path& d_elsewhere = {}) {
    files::Drives drives;
    for (char letter : {'C', 'D'}) fs::create_directories(root / std::string(1, letter));
    drives.map('C', root / "C");
    if (with_drive_d) drives.map('D', d_elsewhere.empty() ? root / "D" : d_elsewhere);
    return drives;
}

// The store combo box and the custom box as the window holds them after its load.
struct StoreControls : steps::StoreChoice {
    std::string store = "星河机场店";
    std::string custom;
    bool custom_visible = false;
    int focus_moves = 0;  // how often the focus went into the custom box

    std::string store_text() const override { return store; }
    std::string custom_text() const override { return custom; }
    bool custom_box_visible() const override { return custom_visible; }
    void focus_custom_box() override { ++focus_moves; }
    void choose_custom(const std::string& name) {
        store = steps::kCustomStore;
        custom = name;
        custom_visible = true;
    }
};

struct Desk {
    explicit Desk(bool with_drive_d = true, const fs::path& d_elsewhere = {})
        : files(desk_drives(tmp.path(), with_drive_d, d_elsewhere)) {
        fs::create_directories(desktop);
    }
    void click() {
        const steps::Clock clock = [this] { return now; };
        steps::生成盘点文件夹(steps::WorkspaceEnv{store, context, op, files, clock, shortcut_desktop});
    }
    // The events since the last call.
    std::vector<steps::Event> events() {
        std::vector<steps::Event> e = op.events();
        op.clear();
        return e;
    }
    void answer(const std::string& a) { op.add_answer(a); }
    fs::path workspace(const std::string& folder_name) const { return drive / u8(folder_name); }

    TempFolder tmp{"stocktake-desk-test"};
    fs::path drive = tmp.path() / "D";
    fs::path desktop = tmp.path() / "desktop";
    files::FileSystem files;
    steps::LocalTime now{2024, 3, 5, 10, 0, 0};
    StoreControls store;
    steps::StocktakeContext context;
    steps::ScriptedOperator op;
    std::vector<std::string> shortcuts;
    steps::Desktop shortcut_desktop{desktop, [this](const std::string& p) { shortcuts.push_back(p); }};
};

using steps::Buttons;
using steps::Event;
using steps::Icon;
using steps::StatusColour;

inline Event message(const std::string& title, Icon icon, Buttons buttons, const std::string& text,
                     const std::string& answer) {
    return Event{.kind = Event::Kind::Message, .text = text, .title = title, .icon = icon, .buttons = buttons,
                 .answer = answer};
}
inline Event question(const std::string& title, const std::string& text, const std::string& answer) {
    return message(title, Icon::Question, Buttons::YesNo, text, answer);
}
inline Event status(const std::string& text, StatusColour colour) {
    return Event{.kind = Event::Kind::Status, .text = text, .colour = colour};
}

// What to export first, after a new tree at root.
inline std::string instruction(const std::string& root) {
    return "文件夹已成功创建在D盘！\r\n\r\n路径: " + root +
           "\r\n\r\n【操作指引】\r\n1. 打开思迅-E店通软件\r\n2. 进入：仓库 → 盘点业务 → 预盘单\r\n3. "
           "将所有预盘单导出到：\r\n" +
           root + "\\系统导出\\预盘单\\\r\n\r\n导出完成后点击\"预盘单合并处理\"按钮";
}

// A new tree at root: the green status, the shortcut question answered No, the instruction.
inline std::vector<Event> made_events(const std::string& root) {
    return {status("成功生成文件夹: " + root, StatusColour::Green),
            question("创建快捷方式", "文件夹创建成功！是否在桌面创建快捷方式？", "no"),
            message("创建成功", Icon::Information, Buttons::Ok, instruction(root), "ok")};
}

}  // namespace workspace_test

namespace steps {
// How a failed comparison shows an event.
inline void PrintTo(const Event& e, std::ostream* os) {
    if (e.kind == Event::Kind::Status) {
        *os << "status " << name_of(e.colour) << " " << e.text;
        return;
    }
    *os << "message " << int(e.icon) << " " << name_of(e.buttons) << " [" << e.title.value_or("") << "] " << e.text
        << " -> " << e.answer.value_or("(none)");
}
}  // namespace steps
