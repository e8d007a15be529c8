#pragma once
// Button 1, 生成盘点文件夹: the dated workspace tree of the chosen store on drive D:.
#include <array>
#include <string>
#include <string_view>

#include "desktop_shortcut.h"
#include "outside/files/files.h"
#include "steps/common/clock.h"
#include "steps/common/context.h"
#include "steps/common/operator.h"
#include "steps/common/workspace_names.h"
#include "store_form.h"

namespace app {


// False for a name that a Windows folder name cannot hold (\ / : * ? " < > | and control
// characters): such a store name would reach outside D:\ or into a subfolder.
bool folder_name_allowed(std::string_view name);

struct WorkspaceEnv {
    StoreForm& form;
    steps::StocktakeContext& context;
    steps::Operator& op;
    const files::FileSystem& files;
    const steps::Clock& clock;
    const Desktop& desktop;
};

void 生成盘点文件夹(const WorkspaceEnv& env);

}  // namespace app
