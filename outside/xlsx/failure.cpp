/*
 * Turns each kind of failure into a sheet::WorkbookError with its own error number and a Chinese
 * message that ends with the caller's reason. Damaged and oversized workbooks also name the place
 * in brackets. Control never returns to the caller.
 */
#include "failure.h"

#include <string>

#include "outside/sheet/error.h"

namespace xlsx {

namespace en = sheet::error_number;

void fail_not_a_workbook(std::string_view why) {
    throw sheet::WorkbookError(en::kNotAWorkbook,
                               "文件不是可以打开的工作簿：" + std::string(why));
}

void fail_damaged(std::string_view where, std::string_view why) {
    throw sheet::WorkbookError(en::kDamaged, "工作簿文件已损坏（" + std::string(where) +
                                                 "）：" + std::string(why));
}

void fail_too_large(std::string_view where, std::string_view why) {
    throw sheet::WorkbookError(en::kTooLarge, "工作簿过大，无法打开（" + std::string(where) +
                                                  "）：" + std::string(why));
}

void fail_write(std::string_view why) {
    throw sheet::WorkbookError(en::kWriteFailed, "无法写出工作簿：" + std::string(why));
}

}  // namespace xlsx
