/*
 * Breaks a time_t into local calendar fields; when the system cannot convert it, the struct's
 * defaults, 2000-01-01 00:00:00, come back.
 */
#include "local_time.h"

#include "platform.h"

namespace files {

LocalTime local_time(std::time_t t) {
    std::tm tm{};
    if (!platform::to_local(t, tm)) return {};
    // tm counts years from 1900 and months from 0, so 124 and 2 become 2024 and 3.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

LocalTime local_now() { return local_time(std::time(nullptr)); }

}  // namespace files
