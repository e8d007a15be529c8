#pragma once
// How a value sits in its cell's width, as Excel shows and prints it: a text under "wrap text"
// breaks into lines; a number never does. A number too wide for its cell shows fewer digits under
// General (decimals rounded away, then the scientific form with fewer digits), and #### across the
// cell under any other format. The layout of printed pages and the row fitter both follow this.
#include <functional>
#include <string>
#include <string_view>

#include "style.h"
#include "value.h"

namespace sheet {

// Whether the value breaks into lines in a cell of this style.
inline bool breaks_into_lines(const Value& v, const Style& st) { return st.wrap && v.is_text(); }

// The width of a text in the unit of `room` (points, pixels or device units).
using TextWidth = std::function<double(std::string_view)>;

// The text a number shows under `format` in a cell `room` wide.
std::string number_in_cell(double v, std::string_view format, double room, const TextWidth& width_of,
                           bool date1904 = false);

}  // namespace sheet
