#pragma once
// The step's counters are 16-bit signed: counting past 32,767 files is an overflow, which ends
// the step through its error report like any other failure.
#include <cstdint>

#include "step_failure.h"

namespace steps {

class Counter16 {
public:
    void add_one() {
        if (value_ >= ceiling()) throw StepError(kOverflow, "溢出");
        ++value_;
    }
    int value() const { return value_; }

    static constexpr int kOverflow = 6;

    // A lower ceiling while it lives, so that a test reaches the overflow without making 32,768
    // files (which under wine takes minutes).
    class CeilingForTests {
    public:
        explicit CeilingForTests(int ceiling) : before_(Counter16::ceiling()) { Counter16::ceiling() = ceiling; }
        ~CeilingForTests() { Counter16::ceiling() = before_; }
        CeilingForTests(const CeilingForTests&) = delete;
        CeilingForTests& operator=(const CeilingForTests&) = delete;

    private:
        int before_;
    };

private:
    static int& ceiling() {
        static int value = INT16_MAX;
        return value;
    }
    std::int16_t value_ = 0;
};

}  // namespace steps
