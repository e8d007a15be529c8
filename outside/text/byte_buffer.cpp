/*
 * Grows a string's capacity, then requests large pages for the part not yet written.
 */
#include "outside/text/byte_buffer.h"

#include "outside/memory/huge_pages.h"

namespace text {

void reserve_bytes(std::string& s, std::size_t n) {
    if (n <= s.capacity()) return;
    s.reserve(n);
    memory::prefer_huge_pages(s.data() + s.size(), s.capacity() - s.size());
}

}  // namespace text
