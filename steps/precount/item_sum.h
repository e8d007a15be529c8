#pragma once
// Summing by item code: the merge sheet folded into one row per code and saved as the
// pre-count total.
#include <optional>
#include <string_view>

#include "item_dictionary.h"
#include "outside/sheet/workbook.h"
#include "steps/common/step_env.h"
#include "steps/common/step_run.h"

namespace steps::precount {

// Folds the rows 2 to the last row of column A of the merge sheet ("合并数据", else the first
// sheet). No result after its own warning (nothing to sum); steps::StageReported after its own
// error report. The older pre-count total then stays, and a failed save leaves it too, since the
// save replaces it atomically. The merge workbook is closed once its rows are folded, before the
// total is made.
std::optional<ItemDictionary> sum_by_item_code(const StepEnv& env, sheet::Workbook merge_book,
                                               std::string_view output_path);

// The fold alone. Throws when a code's kept quantity is text that is not a number, or an error
// value, and a later row of the code must be added to it.
ItemDictionary fold_by_item_code(const sheet::Sheet& merge, int last_row);

}  // namespace steps::precount
