/*
 * Hands out memory by size: small blocks from a per-thread Pool, middle ones from malloc, very
 * large ones as mapped pages. Blocks carry no header, so pool_deallocate finds the way back from
 * the byte count alone, which must be the one given to pool_allocate. Within the Pool, a released
 * block waits in the free list of its size class until that class is asked for again.
 */
#include "pool.h"

#include <cstdint>
#include <cstdlib>

#include "huge_pages.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace memory {

namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargestSmall = 1024;  // blocks up to this come from the size classes
constexpr std::size_t kClasses = kLargestSmall / kGrain;
constexpr std::size_t kChunk = std::size_t(4) << 20;

// The link is stored in the released block itself, so a free list costs no extra memory; the
// smallest block, 16 bytes, has room for it.
struct FreeBlock {
    FreeBlock* next;
};

// Sizes 1 to 16 give class 0, 17 gives 1 and 1024 gives 63, the last; zero bytes share class 0.
std::size_t class_of(std::size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / kGrain; }

#if defined(__linux__)
constexpr std::size_t kPage = 4096, kHugePage = std::size_t(2) << 20;

// Fresh pages aligned to a large page, with the advice to back them so; nullptr on failure.
void* map_pages(std::size_t bytes) {
    const std::size_t size = (bytes + kPage - 1) & ~(kPage - 1);
    // One large page more than needed is mapped, so that an aligned start must lie inside, and
    // both ends are cut off again. For 4 MiB mapped at 3 MiB, the range 3 to 9 is trimmed to 4 to
    // 8.
    void* raw = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto begin = reinterpret_cast<std::uintptr_t>(raw);
    const auto aligned = (begin + kHugePage - 1) & ~(kHugePage - 1);
    if (aligned > begin) munmap(raw, aligned - begin);
    const auto end = begin + size + kHugePage;
    if (end > aligned + size) munmap(reinterpret_cast<void*>(aligned + size), end - aligned - size);
    prefer_huge_pages(reinterpret_cast<void*>(aligned), size);
    return reinterpret_cast<void*>(aligned);
}
void unmap_pages(void* p, std::size_t bytes) noexcept { munmap(p, (bytes + kPage - 1) & ~(kPage - 1)); }
#else
void* map_pages(std::size_t bytes) { return std::malloc(bytes); }
void unmap_pages(void* p, std::size_t) noexcept { std::free(p); }
#endif

void* checked(void* p) {
    if (!p) throw std::bad_alloc();
    return p;
}

class Pool {
public:
    void* allocate(std::size_t bytes) {
        const std::size_t c = class_of(bytes);
        if (FreeBlock* b = free_[c]) {
            free_[c] = b->next;
            return b;
        }
        const std::size_t size = (c + 1) * kGrain;
        // True on the first call too, when both pointers are null. The rest of the old chunk,
        // smaller than this block, is given up.
        if (std::size_t(end_ - next_) < size) {
            next_ = static_cast<char*>(checked(map_pages(kChunk)));
            end_ = next_ + kChunk;
        }
        void* p = next_;
        next_ += size;
        return p;
    }
    void release(void* p, std::size_t bytes) noexcept {
        auto* b = static_cast<FreeBlock*>(p);
        const std::size_t c = class_of(bytes);
        b->next = free_[c];
        free_[c] = b;
    }

private:
    FreeBlock* free_[kClasses] = {};
    char* next_ = nullptr;
    char* end_ = nullptr;
};

// One per thread, so the lists need no lock; a block released on another thread joins that
// thread's list.
thread_local Pool pool;

}  // namespace

// Under AddressSanitizer every block is the allocator's own, so that it checks each of them.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

void* pool_allocate(std::size_t bytes) {
    // malloc(0) may return null, which checked would take for a failure, so one byte is asked for.
    if (!kPooled) return checked(std::malloc(bytes ? bytes : 1));
    if (bytes <= kLargestSmall) return pool.allocate(bytes);
    if (bytes >= kLargeBuffer) return checked(map_pages(bytes));
    return checked(std::malloc(bytes));
}

void pool_deallocate(void* p, std::size_t bytes) noexcept {
    if (!p) return;
    if (!kPooled) return std::free(p);
    // The same limits in the same order as in pool_allocate; a change to one side alone would hand
    // blocks to the wrong allocator.
    if (bytes <= kLargestSmall) pool.release(p, bytes);
    else if (bytes >= kLargeBuffer) unmap_pages(p, bytes);
    else std::free(p);
}

}  // namespace memory
