// What an error report shows for each kind of failure: never a library's English text.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "outside/files/files.h"
#include "steps/common/counter16.h"
#include "steps/common/step_failure.h"

namespace {

// current_failure() reads the exception being handled, so it has to be called inside the catch
// block. A result of -1 means that nothing was thrown.
template <class Throw>
steps::StepFailure failure_of(Throw throw_it) {
    try {
        throw_it();
    } catch (...) {
        return steps::current_failure();
    }
    return {-1, ""};
}

TEST(StepFailure, EachKindOfFailureReachesTheStaffInChinese) {
    auto file = failure_of([] { throw files::FileError(53, "文件未找到"); });
    EXPECT_EQ(file.number, 53);
    EXPECT_EQ(file.description, "文件未找到");

    auto memory = failure_of([] { throw std::bad_alloc(); });
    EXPECT_EQ(memory.number, 7);
    EXPECT_EQ(memory.description, "内存不足");

    // Stands for any exception from a library: its own wording must not reach the report.
    auto library = failure_of([] { throw std::logic_error("vector::_M_range_check"); });
    EXPECT_EQ(library.number, 51);
    EXPECT_EQ(library.description, "内部错误");
}

TEST(Counter16, The32768thCountOverflowsWithNumber6) {
    steps::Counter16 c;
    // 32767 counts are the most that fit; the next one must throw and not wrap to a negative
    // number.
    for (int i = 0; i < 32767; ++i) c.add_one();
    EXPECT_EQ(c.value(), 32767);
    auto overflow = failure_of([&] { c.add_one(); });
    EXPECT_EQ(overflow.number, 6);
    EXPECT_EQ(overflow.description, "溢出");
}

TEST(Counter16, ATestsCeilingHoldsWhileItLives) {
    {
        // With a ceiling of 2 the third count overflows. Once the block ends the usual limit is
        // back, and three counts pass.
        const steps::Counter16::CeilingForTests ceiling(2);
        steps::Counter16 c;
        c.add_one();
        c.add_one();
        EXPECT_EQ(failure_of([&] { c.add_one(); }).number, 6);
    }
    steps::Counter16 c;
    for (int i = 0; i < 3; ++i) c.add_one();
    EXPECT_EQ(c.value(), 3);
}

}  // namespace
