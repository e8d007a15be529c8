#pragma once
// Buttons 4 and 5: the initial-count re-check table and the re-count difference table.
#include "steps/common/step_env.h"

namespace steps {

void 盘点报表盘点差异处理(const StepEnv& env);  // button 4
void 复盘差异处理(const StepEnv& env);          // button 5

}  // namespace steps
