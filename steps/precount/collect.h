#pragma once
// Collecting: every pre-count export's non-blank data rows, A to I, one below the other in the
// merge sheet 合并数据, then summed by item code.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "item_dictionary.h"
#include "steps/common/step_env.h"

namespace steps::precount {

// folder ends in "\". No result after its own warning or error report, or the summing's.
std::optional<ItemDictionary> collect_precount_sheets(StepEnv& env, std::string_view folder,
                                                      std::string_view output_path,
                                                      const std::vector<std::string>& names);

}  // namespace steps::precount
