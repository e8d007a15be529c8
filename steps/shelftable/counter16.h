#pragma once
// The step's counters are 16-bit signed: counting past 32,767 files is an overflow, which ends
// the step through its error report like any other failure.
#include <cstdint>

#include "outside/sheet/error.h"

namespace steps::shelftable {

class Counter16 {
public:
    void add_one() {
        if (value_ == INT16_MAX) throw sheet::WorkbookError(kOverflow, "溢出");
        ++value_;
    }
    int value() const { return value_; }

    static constexpr int kOverflow = 6;

private:
    std::int16_t value_ = 0;
};

}  // namespace steps::shelftable
