#pragma once
// Workbooks that exercise what the model holds, one per concern, and the one comparison every codec
// test uses: the round trip through each codec, the codecs' own byte checks and the interop tests.
#include <functional>
#include <string>
#include <vector>

#include "outside/sheet/workbook.h"

namespace sheet_test {

struct Sample {
    std::string name;
    std::function<sheet::Workbook()> make;
};
// Every sample; each fits in both .xls and .xlsx (what one format cannot hold is the round trip's
// table of limits, not a sample).
const std::vector<Sample>& samples();
const Sample& sample(const std::string& name);

// A print table as the steps finish one: title merge, header fill, banding, borders, widths,
// heights, number formats, text codes, and the page setup with footers, titles and area.
sheet::Workbook print_table();

// The system's colours: the fills and fonts the print tables use.
inline const sheet::Rgb kLightBlue{173, 216, 230}, kOrange{255, 165, 0}, kAmber{255, 153, 0}, kGrey200{200, 200, 200},
    kGrey204{204, 204, 204};

// How closely widths and heights must come back: a format stores them in steps (.xls: 1/256 of a
// character, 1/20 of a point); 0 asks for the very number.
struct Precision {
    double width = 0;
    double height = 0;
};

// "" when equal, else one line for each of the first differences: values and resolved styles of
// every cell (formatted blanks included), widths, hidden columns, heights (and whether set by
// hand), hidden rows, merges in any order, page setup, sheet names, date system.
std::string difference(const sheet::Workbook& expected, const sheet::Workbook& actual, Precision = {});

}  // namespace sheet_test
