#pragma once
// The desktop shortcut to a workspace, offered by button 1.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "steps/common/context.h"
#include "steps/common/operator.h"

namespace steps {

struct Desktop {
    std::optional<std::filesystem::path> folder;  // none: the current user's desktop
    // Told the path of every shortcut saved (stocktake-cli reports it).
    std::function<void(const std::string& lnk_path)> shortcut_saved;
};

// Saves 盘点文件夹名.lnk on the desktop, pointing at root, and tells the person how it went.
// Never fails towards the caller.
void 创建桌面快捷方式(const std::string& root, const StocktakeContext& context, Operator& op, const Desktop& desktop);

}  // namespace steps
