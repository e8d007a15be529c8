#include "step_buttons.h"

#include <stdexcept>

#include "steps/common/workspace_guard.h"
#include "package_guard.h"

// STOCKTAKE_HAS_<STEP> comes from CMake when the step's library target exists.
#if defined(STOCKTAKE_HAS_PRECOUNT) && __has_include("steps/precount/precount.h")
#include "steps/precount/precount.h"
#define BUTTON_2 steps::预盘单合并处理
#endif
#if defined(STOCKTAKE_HAS_SHELFTABLE) && __has_include("steps/shelftable/shelftable.h")
#include "steps/shelftable/shelftable.h"
#define BUTTON_3 steps::生成电子货架表
#endif
#if defined(STOCKTAKE_HAS_RECHECK) && __has_include("steps/recheck/recheck.h")
#include "steps/recheck/recheck.h"
#define BUTTON_4 steps::盘点报表盘点差异处理
#define BUTTON_5 steps::复盘差异处理
#endif
#if defined(STOCKTAKE_HAS_SELFCHECK) && __has_include("steps/selfcheck/selfcheck.h")
#include "steps/selfcheck/selfcheck.h"
#define BUTTON_6 steps::盘点结束店铺自查处理
#endif
#if defined(STOCKTAKE_HAS_PACKAGING) && __has_include("steps/packaging/packaging.h")
#include "steps/packaging/packaging.h"
#define BUTTON_7 steps::打包盘点文件
#endif

namespace app {

void run_step_button(int button, const steps::StepEnv& env) {
    switch (button) {
#ifdef BUTTON_2
        case 2: return BUTTON_2(env);
#endif
#ifdef BUTTON_3
        case 3: return BUTTON_3(env);
#endif
#ifdef BUTTON_4
        case 4: return BUTTON_4(env);
        case 5: return BUTTON_5(env);
#endif
#ifdef BUTTON_6
        case 6: return BUTTON_6(env);
#endif
#ifdef BUTTON_7
        case 7: return BUTTON_7(env);
#endif
        default: break;
    }
    if (button < 2 || button > 7) throw std::out_of_range("no step button " + std::to_string(button));
    if (button == 7)
        package_guard(env);
    else
        steps::workspace_guard(env);
}

}  // namespace app
