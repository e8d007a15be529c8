#pragma once
// Pages of a sheet as Excel prints it with its page setup:
// - the paper (Excel's paper codes; A4 when unknown) in the page's orientation, the margins;
// - what prints: the print area, else the used range (cells with a value, a fill or a border);
//   hidden rows and columns are left out;
// - the scale: fit to pages (the largest whole percentage, never above 100 %, at which the columns
//   take no more than the pages wide and the rows no more than the pages tall asked; 10 % at least),
//   else the zoom;
// - pages down, then over; a row or column is never split, one too big for a page gets one alone;
//   the print title rows at the top of every page that does not already start with them;
// - the table centred horizontally and vertically where the setup says so.
#include <optional>
#include <string>
#include <utility>

#include "outside/sheet/sheet.h"
#include "pages.h"

namespace print {

// A printout's date and time, as the fields &D and &T show them.
struct Moment {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0;
};

struct PrintJob {
    std::string file_name;  // &F: the saved table's name
    std::string folder;     // &Z
    Moment printed;         // &D, &T
    bool date1904 = false;  // the workbook's date system, for dates under a number format
};

Document paginate(const sheet::Sheet&, const PrintJob&);

// Width and height in points of Excel's paper code (xlPaperA4 = 9 ...), portrait.
std::optional<std::pair<double, double>> paper_points(int paper_code);

// "2024/3/5" and "14:05": the short date and time of a Chinese Windows.
std::string date_field(const Moment&);
std::string time_field(const Moment&);

}  // namespace print
