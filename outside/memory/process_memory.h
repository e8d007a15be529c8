#pragma once

namespace memory {

// Called once when the program starts. A step opens export after export: memory freed by one is
// kept for the next, rather than handed back to the system and faulted in again page by page.
void keep_freed_memory() noexcept;

}  // namespace memory
