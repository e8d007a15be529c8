#pragma once
// The staff's message for a workbook that cannot be written as .xlsx. What goes wrong in reading
// one is a reading::ReadError.
#include <string_view>

namespace xlsx {

[[noreturn]] void fail_write(std::string_view why);

}  // namespace xlsx
