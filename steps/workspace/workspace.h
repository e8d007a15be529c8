#pragma once
// Button 1, 生成盘点文件夹: the dated workspace tree of the chosen store on drive D:.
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

}  // namespace steps
