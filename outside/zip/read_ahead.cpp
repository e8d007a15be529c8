/*
 * Inflates a zip entry on a second thread into a ring of slots, while next() lends the pieces out
 * in order. The counts, sizes and flags change only under mutex_, and changed_ wakes the side that
 * waits for a free slot or a filled one.
 */
#include "outside/zip/read_ahead.h"

#include <atomic>

namespace zip {

namespace {
std::atomic<bool> g_enabled{true};
}

void ReadAhead::set_enabled(bool on) { g_enabled.store(on, std::memory_order_relaxed); }
bool ReadAhead::enabled() { return g_enabled.load(std::memory_order_relaxed); }

ReadAhead::ReadAhead(Archive::Reader& file, std::size_t piece_bytes) : file_(file) {
    for (auto& slot : slots_) slot.resize(piece_bytes);
    thread_ = std::thread([this] { inflate(); });
}

ReadAhead::~ReadAhead() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

// The thread: fills the free slots one after another until the entry ends or fails.
void ReadAhead::inflate() {
    for (std::size_t piece = 0;; ++piece) {
        {
            std::unique_lock lock(mutex_);
            // A piece still lent out is not yet counted in taken_, so its slot stays untouched:
            // with taken_ at 0, pieces 0 to 2 are filled and piece 3 waits.
            changed_.wait(lock, [&] { return stopping_ || piece - taken_ < kSlots; });
            if (stopping_) return;
        }
        // The slot is the thread's alone until filled_ counts it.
        std::string& slot = slots_[piece % kSlots];
        std::size_t n = 0;
        std::exception_ptr failure;
        try {
            n = file_.read(slot.data(), slot.size());  // the whole slot, short only at the end
        } catch (...) {
            failure = std::current_exception();
        }
        {
            std::lock_guard lock(mutex_);
            sizes_[piece % kSlots] = n;
            // An entry that ends exactly on a slot's edge gives a last read of 0, which ends it
            // without counting an empty piece.
            if (n > 0 && !failure) ++filled_;
            if (failure || n < slot.size()) ended_ = true;
            failure_ = failure;
        }
        changed_.notify_all();
        if (failure || n < slot.size()) return;
    }
}

std::string_view ReadAhead::next() {
    std::unique_lock lock(mutex_);
    if (holding_) {
        ++taken_;
        holding_ = false;
        changed_.notify_all();
    }
    changed_.wait(lock, [&] { return filled_ > taken_ || ended_; });
    // Tested before failure_, so that the pieces read before an error are delivered first.
    if (filled_ == taken_) {
        if (failure_) std::rethrow_exception(failure_);
        return {};
    }
    holding_ = true;
    const std::size_t slot = taken_ % kSlots;
    return std::string_view(slots_[slot].data(), sizes_[slot]);
}

}  // namespace zip
