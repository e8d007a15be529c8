#pragma once
// The local date and time the steps take; replaceable so that runs and tests are repeatable.
#include <functional>
#include <string>

#include "outside/files/local_time.h"

namespace steps {

using LocalTime = files::LocalTime;

using Clock = std::function<LocalTime()>;

Clock system_clock();                       // the machine's local time
std::string date_text(const LocalTime&);     // yyyy-MM-dd
std::string stamp_text(const LocalTime&);    // yyyymmdd_hhnnss

}  // namespace steps
