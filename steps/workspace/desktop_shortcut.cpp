/*
 * Saves a shell link to the workspace root on the desktop and tells the operator how it went. The
 * whole save, callback included, sits in one try block, so an exception from any step in it
 * becomes the error box and an early return. The success box is reached only when nothing there
 * threw.
 */
#include "desktop_shortcut.h"

#include "outside/files/desktop.h"
#include "outside/files/native_path.h"
#include "steps/common/step_failure.h"

namespace steps {
namespace {

constexpr const char* kShortcutIcon = "shell32.dll";
constexpr int kShortcutIconIndex = 4;

}  // namespace

void 创建桌面快捷方式(const std::string& root, const StocktakeContext& context, Operator& op, const Desktop& desktop) {
    try {
        std::filesystem::path folder = desktop.folder ? *desktop.folder : files::user_desktop_folder();
        std::filesystem::path lnk = folder / files::native_path(context.盘点文件夹名 + ".lnk");
        files::ShellLink link;
        link.target = root;
        link.show_command = 1;
        link.description = context.盘点文件夹名 + " - 盘点文件夹";
        link.working_directory = root;
        link.icon_location = kShortcutIcon;
        link.icon_index = kShortcutIconIndex;
        files::save_desktop_link(folder, context.盘点文件夹名 + ".lnk", link);
        // The callback may be empty, hence the test; it comes after the save, so a path is
        // reported only once the link has been written.
        if (desktop.shortcut_saved) desktop.shortcut_saved(files::utf8_of(lnk));
    } catch (...) {
        const StepFailure failure = current_failure();
        op.message(std::string("创建快捷方式失败：") + kCrLf + "错误: " + failure.description + kCrLf +
                       "请尝试以管理员身份运行程序。",
                   Icon::Error, Buttons::Ok, "错误");
        return;
    }
    op.message(std::string("快捷方式已成功创建到桌面！") + kCrLf + "点击即可直接打开文件夹。", Icon::Information,
               Buttons::Ok, "成功");
}

}  // namespace steps
