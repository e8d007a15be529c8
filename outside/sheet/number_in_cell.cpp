#include "number_in_cell.h"

#include <algorithm>
#include <cstdio>

#include "display_text.h"

namespace sheet {

std::string number_in_cell(double v, std::string_view format, double room, const TextWidth& width_of, bool date1904) {
    std::string shown = display_text(Value(v), format, date1904);
    if (width_of(shown) <= room) return shown;
    if (is_general(format)) {
        // As many significant digits as the cell holds; %G turns to the exponent form once the
        // whole part no longer fits in them.
        for (int digits = 10; digits >= 1; --digits) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.*G", digits, v);
            if (width_of(buf) <= room) return buf;
        }
    }
    const double hash = std::max(width_of("#"), 1e-9);
    return std::string(std::size_t(std::max(1.0, room / hash)), '#');
}

}  // namespace sheet
