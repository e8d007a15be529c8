#include "packaging.h"

#include "package_guard.h"

namespace steps {

void 打包盘点文件(const StepEnv& env) {
    if (!package_guard(env)) return;
}

}  // namespace steps
