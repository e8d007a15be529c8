#pragma once
// Dates as Excel's serial numbers: days since 1899-12-30 (the 1900 system, right from
// March 1900 on) or since 1904-01-01, with the time as the fraction of a day.
#include <optional>
#include <string_view>

namespace sheet {

// "2024-03-05", "2024-03-05T14:30:00", "2024-03-05T14:30:00.250Z"
std::optional<double> serial_from_iso(std::string_view text, bool date1904);

struct DateTime {
    int year = 1900, month = 1, day = 0;  // day 0 of January 1900 is Excel's serial 0
    int hour = 0, minute = 0, second = 0;
    double fraction = 0;  // of the second, for formats that show tenths and hundredths
    int weekday = 0;      // 0 = Sunday
};

// The calendar date and time of a serial, as Excel shows it: in the 1900 system serial 60 is the
// 29 February 1900 that never was (Lotus's leap year, kept for compatibility), and times are
// rounded to the millisecond before they are split. None for a negative serial or one past 9999.
std::optional<DateTime> date_time_from_serial(double serial, bool date1904);

}  // namespace sheet
