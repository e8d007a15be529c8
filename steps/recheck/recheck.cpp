#include "recheck.h"

#include "steps/common/workspace_guard.h"

namespace steps {

void 盘点报表盘点差异处理(const StepEnv& env) {
    if (!workspace_guard(env)) return;
}

void 复盘差异处理(const StepEnv& env) {
    if (!workspace_guard(env)) return;
}

}  // namespace steps
