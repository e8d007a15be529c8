#pragma once
// The failure a step's error report shows: its Chinese description and its number. Every layer
// throws an outside::Failure (files::FileError, sheet::WorkbookError, StepError); anything else
// reaching a step is mapped here, so that no English text ever reaches the staff.
#include <string>

#include "outside/failure.h"

namespace steps {

// A failure of a step's own logic (an overflowing counter, a missing sheet).
class StepError : public outside::Failure {
public:
    using Failure::Failure;
};

struct StepFailure {
    int number;
    std::string description;
};

// The failure being handled. Call only inside a catch block; an OperatorStopped goes on up.
StepFailure current_failure();

inline constexpr int kOutOfMemory = 7;     // 内存不足
inline constexpr int kTypeMismatch = 13;   // 类型不匹配
inline constexpr int kInternalError = 51;  // 内部错误

}  // namespace steps
