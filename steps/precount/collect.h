#pragma once
// Collecting: every pre-count export's non-blank data rows, A to I, one below the other in the
// merge sheet 合并数据, then summed by item code.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "item_dictionary.h"
#include "outside/sheet/workbook.h"
#include "steps/common/step_env.h"
#include "steps/common/step_run.h"

namespace steps::precount {

// The merge workbook: sheet 合并数据 with the header texts (in the first opened export's header
// formats) and the rows of every export in list order. folder ends in "\". No result after its
// own warning (nothing opened, no data row); steps::StageReported after its own error report (an
// export that cannot be read, named).
std::optional<sheet::Workbook> merge_precount_sheets(const StepEnv& env, std::string_view folder,
                                                     const std::vector<std::string>& names);

// Merging, then summing by item code into the pre-count total at output_path. No result after a
// warning of either; steps::StageReported after the error report of either.
std::optional<ItemDictionary> collect_precount_sheets(const StepEnv& env, std::string_view folder,
                                                      std::string_view output_path,
                                                      const std::vector<std::string>& names);

}  // namespace steps::precount
