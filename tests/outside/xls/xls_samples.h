#pragma once
// Workbooks that exercise what the .xls codec must keep: one per concern, shared by the round
// trip and the interoperability tests.
#include <functional>
#include <string>
#include <vector>

#include "outside/sheet/workbook.h"

namespace xls_test {

struct Sample {
    std::string name;
    std::function<sheet::Workbook()> make;
};
const std::vector<Sample>& samples();

// The system's colours: the fills and fonts the print tables use.
inline const sheet::Rgb kLightBlue{173, 216, 230}, kOrange{255, 165, 0}, kAmber{255, 153, 0}, kGrey200{200, 200, 200},
    kGrey204{204, 204, 204};

}  // namespace xls_test
