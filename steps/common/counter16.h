#pragma once
// The step's counters are 16-bit signed: counting past 32,767 files is an overflow, which ends
// the step through its error report like any other failure.
#include <cstdint>

#include "step_failure.h"

namespace steps {

class Counter16 {
public:
    void add_one() {
        if (value_ == INT16_MAX) throw StepError(kOverflow, "溢出");
        ++value_;
    }
    int value() const { return value_; }

    static constexpr int kOverflow = 6;

private:
    std::int16_t value_ = 0;
};

}  // namespace steps
