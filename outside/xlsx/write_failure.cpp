/*
 * Ends a failed write by throwing a sheet::WorkbookError with kWriteFailed.
 */
#include "write_failure.h"

#include <string>

#include "outside/sheet/error.h"

namespace xlsx {

void fail_write(std::string_view why) {
    // Copies `why`, so callers may pass a temporary string.
    throw sheet::WorkbookError(sheet::error_number::kWriteFailed, "无法写出工作簿：" + std::string(why));
}

}  // namespace xlsx
