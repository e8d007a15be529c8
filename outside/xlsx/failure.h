#pragma once
// The staff's messages for what goes wrong in an .xlsx, SpreadsheetML or HTML workbook.
// `where` names the part or the place, so that a report tells which piece was bad.
#include <string_view>

namespace xlsx {

[[noreturn]] void fail_not_a_workbook(std::string_view why);
[[noreturn]] void fail_damaged(std::string_view where, std::string_view why);
[[noreturn]] void fail_too_large(std::string_view where, std::string_view why);
[[noreturn]] void fail_write(std::string_view why);

}  // namespace xlsx
