#pragma once
// The text a cell shows: its value under its number format, as Excel displays and prints it.
// Covers what workbooks use: General, "@", digit placeholders (0 # ?), decimals, thousands
// separators and scaling commas, percent, scientific notation, up to four sections
// (positive;negative;zero;text), quoted and escaped literals, [Red] and [$¥-804] tags, and dates
// and times (y m d h s, AM/PM, [h] elapsed, fractions of a second). A format we cannot read, and
// fractions ("# ?/?"), show as General.
#include <string>
#include <string_view>

#include "value.h"

namespace sheet {

std::string display_text(const Value&, std::string_view format, bool date1904 = false);

// "General" (any case, behind colour tags) or an empty format.
bool is_general(std::string_view format);

}  // namespace sheet
