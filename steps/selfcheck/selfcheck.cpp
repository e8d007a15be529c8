#include "selfcheck.h"

#include "steps/common/workspace_guard.h"

namespace steps {

void 盘点结束店铺自查处理(const StepEnv& env) {
    if (!workspace_guard(env)) return;
}

}  // namespace steps
