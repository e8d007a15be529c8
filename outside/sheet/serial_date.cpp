#include "serial_date.h"

#include <charconv>

namespace sheet {

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's days_from_civil).
long long days_from_civil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    long long era = (y >= 0 ? y : y - 399) / 400;
    unsigned yoe = unsigned(y - era * 400);
    unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + (long long)doe - 719468;
}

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
        days += (h * 3600 + mi * 60 + seconds) / 86400;
    }
    return days;
}

}  // namespace sheet
