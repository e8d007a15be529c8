#pragma once
// How the program's heap treats freed memory. A step opens export after export: memory freed by
// one is kept for the next rather than handed back and faulted in again page by page, which on
// these machines costs more than reading the bytes. Once a step is over the memory goes back,
// so that the window holds no more than its own between steps.
namespace memory {

// Called once when the program starts.
void keep_freed_memory() noexcept;
// Called when a step has ended: the freed memory kept since goes back to the system.
void hand_back_freed_memory() noexcept;

}  // namespace memory
