/*
 * Lets a step run once the context holds a root path, else warns and refuses.
 */
#include "workspace_guard.h"

namespace steps {

bool workspace_guard(const StepEnv& env) {
    if (!env.context.盘点根路径.empty()) return true;
    env.op.message("请先点击\"生成盘点文件夹\"按钮创建文件夹！", Icon::Warning, Buttons::Ok,
                   std::string("未创建文件夹"));
    return false;
}

}  // namespace steps
