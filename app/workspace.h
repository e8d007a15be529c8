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
#include "store_form.h"

namespace app {

// Created under the root in this order.
inline constexpr std::array<const char*, 6> kWorkspaceFolders = {
    "系统导出", "系统导出\\预盘单", "系统导出\\存货盘点单",
    "处理结果", "处理结果\\预盘单仓库总和", "处理结果\\存货盘点单总和"};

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
