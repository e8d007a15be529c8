#include "step_buttons.h"

#include <stdexcept>

#include "steps/common/buttons.h"
#include "workspace_guard.h"

namespace app {

void run_step_button(int button, const steps::StepEnv& env) {
    if (button < 2 || button > 7) throw std::out_of_range("no step button " + std::to_string(button));
    if (!workspace_guard(button, env)) return;
    switch (button) {
#ifdef STOCKTAKE_HAS_PRECOUNT
        case 2: steps::预盘单合并处理(env); break;
#endif
#ifdef STOCKTAKE_HAS_SHELFTABLE
        case 3: steps::生成电子货架表(env); break;
#endif
#ifdef STOCKTAKE_HAS_RECHECK
        case 4: steps::盘点报表盘点差异处理(env); break;
        case 5: steps::复盘差异处理(env); break;
#endif
#ifdef STOCKTAKE_HAS_SELFCHECK
        case 6: steps::盘点结束店铺自查处理(env); break;
#endif
#ifdef STOCKTAKE_HAS_PACKAGING
        case 7: steps::打包盘点文件(env); break;
#endif
        default: break;  // not built yet: the guard is all it does
    }
}

}  // namespace app
