/*
 * Sends button numbers 2 to 7 to their steps, which run to their end before the call returns. Any
 * other number, 1 included, throws std::out_of_range, which Stocktake::press shows in its error
 * box.
 */
#include "step_buttons.h"

#include <stdexcept>

#include "steps/packaging/packaging.h"
#include "steps/precount/precount.h"
#include "steps/recheck/recheck.h"
#include "steps/selfcheck/selfcheck.h"
#include "steps/shelftable/shelftable.h"

namespace app {

void run_step_button(int button, const steps::StepEnv& env) {
    switch (button) {
        case 2: return steps::预盘单合并处理(env);
        case 3: return steps::生成电子货架表(env);
        case 4: return steps::盘点报表盘点差异处理(env);
        case 5: return steps::复盘差异处理(env);
        case 6: return steps::盘点结束店铺自查处理(env);
        case 7: return steps::打包盘点文件(env);
        default: throw std::out_of_range("no step button " + std::to_string(button));
    }
}

}  // namespace app
