#pragma once
// Button 3, 生成电子货架表: the per-shelf count exports labelled with their shelves, joined into
// 存货盘点单总和.xls and grouped by item code into 电子货架表.xlsx.
#include "steps/common/step_env.h"

namespace steps {

// The click handler, from the workspace guard to the final message or the error report.
void 生成电子货架表(const StepEnv& env);

}  // namespace steps
