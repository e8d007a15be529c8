#pragma once
// The click handlers of buttons 2 to 7, each built in its own library. The window runs the
// workspace guard before it calls one, so a handler finds 盘点根路径 set.
#include "step_env.h"

namespace steps {

void 预盘单合并处理(const StepEnv& env);        // button 2: steps/precount (target precount)
void 生成电子货架表(const StepEnv& env);        // button 3: steps/shelftable (target shelftable)
void 盘点报表盘点差异处理(const StepEnv& env);  // button 4: steps/recheck (target recheck)
void 复盘差异处理(const StepEnv& env);          // button 5: steps/recheck (target recheck)
void 盘点结束店铺自查处理(const StepEnv& env);  // button 6: steps/selfcheck (target selfcheck)
void 打包盘点文件(const StepEnv& env);          // button 7: steps/packaging (target packaging)

}  // namespace steps
