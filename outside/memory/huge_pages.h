#pragma once
// A sheet's cells are touched page by page as they fill. Where the system can back them with large pages,
// asking for it before the first touch saves a fault per 4 KB page, which on a virtual machine
// costs more than reading the bytes.
#include <cstddef>

namespace memory {

// Below this size a buffer is left to the allocator as it is.
constexpr std::size_t kLargeBuffer = std::size_t(1) << 20;

// Advises that the whole pages inside [p, p + n) be backed by large pages. Only advice: it
// changes no byte and never fails; a no-op where the system has no such advice.
void prefer_huge_pages(void* p, std::size_t n) noexcept;

}  // namespace memory
