#include "workspace_guard.h"

namespace app {

bool workspace_guard(int button, const steps::StepEnv& env) {
    const std::string& root = env.context.盘点根路径;
    if (button == 7) {
        // Button 7 also looks at the disk: it packs what the folder holds.
        if (!root.empty() && env.files.folder_exists(root)) return true;
        env.op.message("请先执行第一步生成盘点文件夹！", steps::Icon::Warning, steps::Buttons::Ok, std::nullopt);
        return false;
    }
    // Buttons 2 to 6 test the text only; a deleted folder is found by the step's own checks.
    if (!root.empty()) return true;
    env.op.message("请先点击\"生成盘点文件夹\"按钮创建文件夹！", steps::Icon::Warning, steps::Buttons::Ok,
                   "未创建文件夹");
    return false;
}

}  // namespace app
