#pragma once
// A workbook that cannot be read or written.
#include "outside/failure.h"

namespace sheet {

class WorkbookError : public outside::Failure {
public:
    using Failure::Failure;
};

// Numbers, kept apart so that a report tells the kinds of fault apart.
namespace error_number {
constexpr int kFileNotFound = 53;
constexpr int kPermissionDenied = 70;
constexpr int kPathAccess = 75;
constexpr int kNotAWorkbook = 1004;     // unrecognised or foreign bytes
constexpr int kDamaged = 1005;          // truncated, cyclic chains, records that lie
constexpr int kPasswordProtected = 1006;
constexpr int kTooLarge = 1007;         // absurd dimensions, more rows than the format holds
constexpr int kWriteFailed = 1008;
}  // namespace error_number

}  // namespace sheet
