#pragma once
// Where a text sits among distinct texts kept by the caller (a shared string table, the codes of a
// dictionary): open addressing whose slots hold the upper half of the text's hash and its index
// + 1, 0 when free, so that most probes settle without touching the text. Large tables are
// looked up hundreds of thousands of times in a step, which std::unordered_map's scattered
// nodes make slow.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "outside/memory/pool.h"

namespace sheet {

class TextIndex {
public:
    // Eight bytes at a time, then the finaliser of MurmurHash3.
    static std::uint64_t hash(std::string_view s) {
        std::uint64_t h = 0x9E3779B97F4A7C15ull ^ s.size();
        std::size_t i = 0;
        for (; i + 8 <= s.size(); i += 8) {
            std::uint64_t word;
            std::memcpy(&word, s.data() + i, 8);
            h = (h ^ word) * 0xFF51AFD7ED558CCDull;
            h ^= h >> 32;
        }
        std::uint64_t tail = 0;
        if (i < s.size()) std::memcpy(&tail, s.data() + i, s.size() - i);
        h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDull;
        return h ^ (h >> 33);
    }

    // Asks the processor for the slot a text of this hash starts from, ahead of find_or_add().
    void prefetch(std::uint64_t h) const {
#if defined(__GNUC__)
        __builtin_prefetch(&slots_[h & (slots_.size() - 1)]);
#else
        (void)h;
#endif
    }

    // Room for `more` texts beyond the `count` held, so that the table stays at most half full.
    // text_at(i) gives the text of index i.
    template <class TextAt>
    void make_room(std::size_t count, std::size_t more, const TextAt& text_at) {
        std::size_t size = slots_.size();
        while ((count + more) * 2 > size) size *= 2;
        if (size > slots_.size()) rehash(size, count, text_at);
    }

    // The index of `text` and false; or, when absent, `count` (the index it is to get: the
    // caller adds it next) and true.
    template <class TextAt>
    std::pair<std::uint32_t, bool> find_or_add(std::string_view text, std::uint64_t h, std::size_t count,
                                               const TextAt& text_at) {
        make_room(count, 1, text_at);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = h & mask;; i = (i + 1) & mask) {
            const std::uint64_t slot = slots_[i];
            if (slot == 0) {
                slots_[i] = slot_of(h, count);
                return {std::uint32_t(count), true};
            }
            const auto index = std::uint32_t(slot) - 1;
            if ((slot >> 32) == (h >> 32) && text_at(index) == text) return {index, false};
        }
    }

private:
    static std::uint64_t slot_of(std::uint64_t h, std::size_t index) {
        return (h & 0xFFFFFFFF00000000ull) | std::uint64_t(index + 1);
    }
    template <class TextAt>
    void rehash(std::size_t size, std::size_t count, const TextAt& text_at) {
        Slots slots(size, 0);
        const std::size_t mask = size - 1;
        for (std::size_t k = 0; k < count; ++k) {
            const std::uint64_t h = hash(text_at(k));
            std::size_t i = h & mask;
            while (slots[i]) i = (i + 1) & mask;
            slots[i] = slot_of(h, k);
        }
        slots_ = std::move(slots);
    }

    using Slots = std::vector<std::uint64_t, memory::PoolAllocator<std::uint64_t>>;  // large pages
    Slots slots_ = Slots(1024, 0);
};

}  // namespace sheet
