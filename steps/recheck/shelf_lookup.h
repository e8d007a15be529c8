#pragma once
// The shelf number of every report row, from the electronic shelf table (button 3's output).
#include "outside/sheet/sheet.h"
#include "steps/common/step_env.h"

namespace steps {

// Writes B2 to B(last_report_row) of the report from the item codes in column D: the table's
// shelf position text, "未找到", or nothing for a row without a code. The table is read once and
// never written. Throws when it cannot be opened.
void 填充货架号(const StepEnv& env, sheet::Sheet& report, int last_report_row);

}  // namespace steps
