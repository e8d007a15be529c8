#pragma once
// Where a sheet keeps its cells. A large sheet is a hundred thousand small blocks (a row's cells,
// a long text), made and dropped together: size classes carved from big chunks cost less than a
// general allocation each, and the chunks can be backed by large pages. Very large blocks (the
// row table of a big sheet) get pages of their own with the same advice.
//
// Each thread carves from its own chunks; a block may be released on another thread. Chunks are
// kept for reuse while the process runs.
#include <cstddef>
#include <new>

namespace memory {

void* pool_allocate(std::size_t bytes);
void pool_deallocate(void* p, std::size_t bytes) noexcept;

template <class T>
struct PoolAllocator {
    static_assert(alignof(T) <= 16, "pool blocks are 16-byte aligned");
    using value_type = T;

    PoolAllocator() noexcept = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(pool_allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { pool_deallocate(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept { return true; }
};

}  // namespace memory
