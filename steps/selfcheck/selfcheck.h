#pragma once
// Button 6, 盘点结束店铺自查处理: the end-of-stocktake self-check table.
#include "steps/common/step_env.h"

namespace steps {

void 盘点结束店铺自查处理(const StepEnv& env);

}  // namespace steps
