#pragma once
// Excel's built-in number formats, by the index that XF records use without a FORMAT record
// [MS-XLS 2.4.126; ECMA-376 Part 1 18.8.30], in the forms xlrd reports them.
#include <optional>
#include <string>
#include <string_view>

namespace sheet {

std::optional<std::string_view> builtin_number_format(unsigned index);
// The built-in index for a format the writer can use without a FORMAT record: only the ones
// that read the same in every locale (General, 0, 0.00, #,##0, #,##0.00, 0%, 0.00%, 0.00E+00, @).
std::optional<unsigned> portable_builtin_index(std::string_view format);

constexpr unsigned kFirstCustomFormat = 164;

}  // namespace sheet
