#pragma once
// Button 2: all pre-count exports merged and summed by item code into the pre-count total,
// 处理结果\预盘单仓库总和\预盘单仓库总和.xls, which buttons 4 and 5 read.
#include "steps/common/step_env.h"

namespace steps {

// The click handler of 预盘单合并处理, workspace guard included.
void 预盘单合并处理(const StepEnv& env);

}  // namespace steps
