/*
 * Lets a step go on only if the workspace folder exists; otherwise warns the person and returns
 * false.
 */
#include "package_guard.h"

namespace app {

bool package_guard(const steps::StepEnv& env) {
    const std::string& root = env.context.盘点根路径;
    if (!root.empty() && env.files.folder_exists(root)) return true;
    env.op.message("请先执行第一步生成盘点文件夹！", steps::Icon::Warning, steps::Buttons::Ok, std::nullopt);
    return false;
}

}  // namespace app
