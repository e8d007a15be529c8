#pragma once
// Collecting: every pre-count export's non-blank data rows, A to I, one below the other in the
// merge sheet 合并数据, then summed by item code.
#include <string>
#include <string_view>
#include <vector>

#include "item_dictionary.h"
#include "stage_result.h"
#include "outside/sheet/workbook.h"
#include "steps/common/step_env.h"

namespace steps::precount {

// The merge workbook: sheet 合并数据 with the header texts (in the first opened export's header
// formats) and the rows of every export in list order. folder ends in "\". No result after its
// own warning (nothing opened, no data row) or error report (an export that cannot be read).
StageResult<sheet::Workbook> merge_precount_sheets(const StepEnv& env, std::string_view folder,
                                                     const std::vector<std::string>& names);

// Merging, then summing by item code into the pre-count total at output_path. No result after a
// warning or an error report of either, and which of the two it was.
StageResult<ItemDictionary> collect_precount_sheets(const StepEnv& env, std::string_view folder,
                                                      std::string_view output_path,
                                                      const std::vector<std::string>& names);

}  // namespace steps::precount
