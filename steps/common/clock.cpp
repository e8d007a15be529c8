/*
 * Takes the machine's local time from files::local_now() and turns a given time into zero-padded
 * text, as a dashed date or a compact stamp.
 */
#include "clock.h"

#include <cstdio>

namespace steps {

Clock system_clock() { return [] { return files::local_now(); }; }

std::string date_text(const LocalTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", t.year, t.month, t.day);
    return buf;
}

std::string stamp_text(const LocalTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d_%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf;
}

}  // namespace steps
