#include "process_memory.h"

#include <cstdint>
#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#include <unistd.h>

#include "huge_pages.h"
#endif

namespace memory {

void keep_freed_memory() noexcept {
#if defined(__GLIBC__)
    // Blocks up to 32 MB come from the heap, which shrinks only past 256 MB of free space at its
    // top and grows 64 MB at a time.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_TOP_PAD, 64 << 20);
    // The heap grown at once by 80 MB, where a step's workbooks live, and that on large pages.
    if (void* block = std::malloc(16 << 20)) {
        const auto from = reinterpret_cast<std::uintptr_t>(block);
        const auto to = reinterpret_cast<std::uintptr_t>(sbrk(0));
        if (to > from) prefer_huge_pages(block, to - from);
        std::free(block);
    }
#endif
}

void hand_back_freed_memory() noexcept {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace memory
