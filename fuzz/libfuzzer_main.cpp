// The libFuzzer entry of one target, chosen at build time (FUZZ_TARGET, its index in kTargets).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::kTargets[FUZZ_TARGET].run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
