#pragma once
// Button 7, 打包盘点文件: packs the results folder into one archive.
#include "steps/common/step_env.h"

namespace steps {

void 打包盘点文件(const StepEnv& env);

}  // namespace steps
