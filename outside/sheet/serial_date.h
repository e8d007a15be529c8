#pragma once
// Dates as Excel's serial numbers: days since 1899-12-30 (the 1900 system, right from
// March 1900 on) or since 1904-01-01, with the time as the fraction of a day.
#include <optional>
#include <string_view>

namespace sheet {

// "2024-03-05", "2024-03-05T14:30:00", "2024-03-05T14:30:00.250Z"
std::optional<double> serial_from_iso(std::string_view text, bool date1904);

}  // namespace sheet
