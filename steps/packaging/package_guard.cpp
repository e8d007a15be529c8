/*
 * Lets packing start only when the workspace path is non-empty and its folder exists; otherwise
 * warns.
 */
#include "package_guard.h"

namespace steps {

bool package_guard(const StepEnv& env) {
    const std::string& root = env.context.盘点根路径;
    if (!root.empty() && env.files.folder_exists(root)) return true;
    env.op.message("请先执行第一步生成盘点文件夹！", Icon::Warning, Buttons::Ok, std::nullopt);
    return false;
}

}  // namespace steps
