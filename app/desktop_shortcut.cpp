/*
 * Saves a link to the workspace folder on the desktop and shows a message box with the outcome.
 * The folder comes from the Desktop given, or else from user_desktop_folder; save_on_desktop then
 * writes the link through the file service. An exception on the way becomes the error box instead
 * of reaching the caller.
 */
#include "desktop_shortcut.h"

#include <cstdlib>

#include "outside/files/file_errors.h"
#include "outside/files/native_path.h"
#include "outside/files/shell_link.h"
#include "steps/common/step_failure.h"

#ifdef _WIN32
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>
#endif

namespace app {
namespace {

constexpr const char* kShortcutIcon = "shell32.dll";
constexpr int kShortcutIconIndex = 4;

// The desktop as the file service addresses it: on Windows by its own path; elsewhere, where
// the desktop lies on no drive, as a drive C: of its own.
void save_on_desktop(const std::filesystem::path& folder, const std::string& name, const files::ShellLink& link) {
#ifdef _WIN32
    // absolute turns a relative folder into a full path before it goes to the file service.
    const files::FileSystem fs{files::Drives()};
    files::save_shell_link(fs, files::join(files::utf8_of(std::filesystem::absolute(folder)), name), link);
#else
    files::Drives drives;
    // This mapping lives for one save only and is separate from the drives the steps use.
    drives.map('C', folder);
    files::save_shell_link(files::FileSystem(std::move(drives)), files::join("C:", name), link);
#endif
}

}  // namespace

std::filesystem::path user_desktop_folder() {
#ifdef _WIN32
    PWSTR folder = nullptr;
    HRESULT hr = SHGetKnownFolderPath(FOLDERID_Desktop, 0, nullptr, &folder);
    if (FAILED(hr)) {
        // The shell asks for the buffer to be freed even after a failure; freeing null does
        // nothing.
        CoTaskMemFree(folder);
        throw files::errors::make(files::errors::kPathNotFound, "桌面");
    }
    // The path copies the text, so the buffer can be freed before returning.
    std::filesystem::path path(folder);
    CoTaskMemFree(folder);
    return path;
#else
    const char* home = std::getenv("HOME");
    // An empty HOME is refused like a missing one, as it would give the relative path "Desktop"
    // under the current directory.
    if (!home || !*home) throw files::errors::make(files::errors::kPathNotFound, "桌面");
    return std::filesystem::path(home) / "Desktop";
#endif
}

void 创建桌面快捷方式(const std::string& root, const steps::StocktakeContext& context, steps::Operator& op,
                      const Desktop& desktop) {
    try {
        std::filesystem::path folder = desktop.folder ? *desktop.folder : user_desktop_folder();
        // Used only for the report below; save_on_desktop builds its own path from folder and
        // name, so the two names must stay equal.
        std::filesystem::path lnk = folder / files::native_path(context.盘点文件夹名 + ".lnk");
        files::ShellLink link;
        link.target = root;
        link.show_command = 1;
        link.description = context.盘点文件夹名 + " - 盘点文件夹";
        link.working_directory = root;
        link.icon_location = kShortcutIcon;
        link.icon_index = kShortcutIconIndex;
        save_on_desktop(folder, context.盘点文件夹名 + ".lnk", link);
        // Comes after the save, so a failed one reports no shortcut.
        if (desktop.shortcut_saved) desktop.shortcut_saved(files::utf8_of(lnk));
    } catch (...) {
        // Takes no argument, so it is called here, while the exception is still being handled.
        const steps::StepFailure failure = steps::current_failure();
        op.message(std::string("创建快捷方式失败：") + steps::kCrLf + "错误: " + failure.description + steps::kCrLf +
                       "请尝试以管理员身份运行程序。",
                   steps::Icon::Error, steps::Buttons::Ok, "错误");
        return;
    }
    // Outside the try, so an exception from this box is not reported as a failed shortcut.
    op.message(std::string("快捷方式已成功创建到桌面！") + steps::kCrLf + "点击即可直接打开文件夹。",
               steps::Icon::Information, steps::Buttons::Ok, "成功");
}

}  // namespace app
