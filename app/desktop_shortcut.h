#pragma once
// The desktop shortcut to a workspace, offered by button 1.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "steps/common/context.h"
#include "steps/common/operator.h"

namespace app {

struct Desktop {
    std::optional<std::filesystem::path> folder;  // none: the current user's desktop
    // Told the path of every shortcut saved (stocktake-cli reports it).
    std::function<void(const std::string& lnk_path)> shortcut_saved;
};

// Windows: the shell's Desktop known folder; elsewhere ~/Desktop. Throws files::FileError.
std::filesystem::path user_desktop_folder();

// Saves 盘点文件夹名.lnk on the desktop, pointing at root, and tells the person how it went.
// Never fails towards the caller.
void 创建桌面快捷方式(const std::string& root, const steps::StocktakeContext& context, steps::Operator& op,
                      const Desktop& desktop);

}  // namespace app
