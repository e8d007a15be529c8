#pragma once
// Button 1, 生成盘点文件夹: the dated workspace tree of the chosen store on drive D:, made anew, or
// an earlier one of the store (today's, or yesterday's after midnight) taken up again.
#include <string>
#include <string_view>

#include "desktop_shortcut.h"
#include "outside/files/files.h"
#include "steps/common/clock.h"
#include "steps/common/context.h"
#include "steps/common/operator.h"
#include "store_choice.h"

namespace steps {

// False for a name that a Windows folder name cannot hold (\ / : * ? " < > | and control
// characters): such a store name would reach outside D:\ or into a subfolder.
bool folder_name_allowed(std::string_view name);

struct WorkspaceEnv {
    StoreChoice& store;
    StocktakeContext& context;
    Operator& op;
    const files::FileSystem& files;
    const Clock& clock;
    const Desktop& desktop;
};

void 生成盘点文件夹(const WorkspaceEnv& env);

// The window's title: its caption, and once a workspace is set, " - " and the workspace's folder
// name, so that the staff see where the steps write.
std::string window_title(std::string_view caption, const StocktakeContext& context);

}  // namespace steps
