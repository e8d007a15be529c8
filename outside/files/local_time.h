#pragma once
// Dates and times in this machine's own time zone: the clock the steps take, and the times at
// which files were written.
#include <ctime>

namespace files {

struct LocalTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

LocalTime local_time(std::time_t t);
LocalTime local_now();

}  // namespace files
