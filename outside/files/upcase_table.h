#pragma once
#include <cstddef>
#include <cstdint>

namespace files::detail {

// Code units first..last (every stride-th one) map to themselves + delta.
struct UpcaseRun {
    std::uint16_t first;
    std::uint16_t last;
    std::int32_t delta;
    std::uint8_t stride;
};
extern const UpcaseRun kUpcaseRuns[];
extern const std::size_t kUpcaseRunCount;

}  // namespace files::detail
