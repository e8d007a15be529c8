/*
 * Converts between ISO date text, Excel serials and calendar fields. Both directions go through a
 * day count from 1970-01-01, with the 1900 or 1904 epoch added or subtracted. Only the
 * serial-to-calendar direction treats the first 60 days of 1900 specially.
 */
#include "serial_date.h"

#include <charconv>
#include <cmath>

namespace sheet {

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's days_from_civil).
long long days_from_civil(long long y, unsigned m, unsigned d) {
    // The year is counted from March, so a leap day falls at its end: January 2024 is month 10 of
    // 2023.
    y -= m <= 2;
    long long era = (y >= 0 ? y : y - 399) / 400;
    unsigned yoe = unsigned(y - era * 400);
    unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + (long long)doe - 719468;
}

// The inverse of days_from_civil.
void civil_from_days(long long z, int& y, int& m, int& d) {
    z += 719468;
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    unsigned doe = unsigned(z - era * 146097);
    unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yoe + era * 400 + (m <= 2));
}

// Succeeds only when all len characters are consumed, so "3-" is no month.
bool number(std::string_view s, std::size_t at, std::size_t len, int& out) {
    if (at + len > s.size()) return false;
    auto r = std::from_chars(s.data() + at, s.data() + at + len, out);
    return r.ec == std::errc() && r.ptr == s.data() + at + len;
}

}  // namespace

std::optional<double> serial_from_iso(std::string_view s, bool date1904) {
    int y, mo, d;
    if (!number(s, 0, 4, y) || s.size() < 10 || s[4] != '-' || !number(s, 5, 2, mo) || s[7] != '-' ||
        !number(s, 8, 2, d) || mo < 1 || mo > 12 || d < 1 || d > 31)
        return std::nullopt;
    // With the 1899-12-30 epoch 1900-03-01 comes out as 61, leaving 60 for the phantom day.
    double days = double(days_from_civil(y, unsigned(mo), unsigned(d)) -
                         (date1904 ? days_from_civil(1904, 1, 1) : days_from_civil(1899, 12, 30)));
    if (s.size() > 10 && (s[10] == 'T' || s[10] == ' ')) {
        int h, mi, sec = 0;
        if (!number(s, 11, 2, h) || s.size() < 16 || s[13] != ':' || !number(s, 14, 2, mi)) return std::nullopt;
        double seconds = 0;
        if (s.size() >= 19 && s[16] == ':' && number(s, 17, 2, sec)) {
            seconds = sec;
            if (s.size() > 20 && s[19] == '.') {
                double scale = 0.1;
                for (std::size_t i = 20; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, scale /= 10)
                    seconds += (s[i] - '0') * scale;
            }
        }
        // 14:30 gives 52200 / 86400, about 0.604 of a day.
        days += (h * 3600 + mi * 60 + seconds) / 86400;
    }
    return days;
}

std::optional<DateTime> date_time_from_serial(double serial, bool date1904) {
    // Written as a negation so that NaN is turned away as well.
    if (!(serial >= 0) || serial >= 2958466) return std::nullopt;  // 10000-01-01
    // Rounding the whole serial first lets a carry run through every field: a time a hair under
    // midnight becomes 00:00:00 of the next day, not second 60.
    long long ms = (long long)std::llround(serial * 86400000.0);
    long long days = ms / 86400000, in_day = ms % 86400000;
    DateTime t;
    t.hour = int(in_day / 3600000);
    t.minute = int(in_day / 60000 % 60);
    t.second = int(in_day / 1000 % 60);
    t.fraction = double(in_day % 1000) / 1000;
    if (date1904) {
        civil_from_days(days + days_from_civil(1904, 1, 1), t.year, t.month, t.day);
        t.weekday = int((days + 5) % 7);  // 1904-01-01 was a Friday
        return t;
    }
    t.weekday = int((days + 6) % 7);  // serial 1 is Sunday by Excel's count, 29 February 1900 included
    // The DateTime defaults already spell day 0; only the time and weekday were filled in.
    if (days == 0) return t;           // shown as 1900-01-00
    // No real date matches serial 60, so it can't go through civil_from_days. The year keeps its
    // default of 1900.
    if (days == 60) {
        t.month = 2, t.day = 29;
        return t;
    }
    // Before the phantom day the count starts a day later: serial 1 is 1 January 1900.
    civil_from_days(days_from_civil(1899, 12, 30) + days + (days < 60 ? 1 : 0), t.year, t.month, t.day);
    return t;
}

}  // namespace sheet
