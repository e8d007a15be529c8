#pragma once
// The local date and time the steps take; replaceable so that runs and tests are repeatable.
#include <functional>
#include <string>

namespace steps {

struct LocalTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

using Clock = std::function<LocalTime()>;

Clock system_clock();                       // the machine's local time
std::string date_text(const LocalTime&);     // yyyy-MM-dd
std::string stamp_text(const LocalTime&);    // yyyymmdd_hhnnss

}  // namespace steps
