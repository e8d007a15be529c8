#pragma once
// An entry inflated on a thread of its own, a few pieces ahead of its reader: inflating and
// checking the CRC, a fifth of the time a large sheet takes to read, then overlap with reading
// the pieces before. The reader sees the pieces, and any failure, in the order a plain loop over
// Archive::Reader::read would give them.
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "outside/zip/zip_reader.h"

namespace zip {

class ReadAhead {
public:
    // `file` must outlive this; nothing else reads it meanwhile.
    ReadAhead(Archive::Reader& file, std::size_t piece_bytes);
    ~ReadAhead();  // stops the thread, also in the middle of the entry
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // The next piece of piece_bytes, shorter only at the end; empty after the last one. Valid
    // until the next call. Throws what reading the entry threw, after the pieces read before it.
    std::string_view next();

    // Tests and the benchmark read without the thread, to compare; the program never does.
    static void set_enabled(bool on);
    static bool enabled();

private:
    static constexpr std::size_t kSlots = 3;
    void inflate();

    Archive::Reader& file_;
    std::string slots_[kSlots];
    std::size_t sizes_[kSlots] = {};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t filled_ = 0, taken_ = 0;  // pieces, counted from the entry's start
    bool holding_ = false;                // the reader holds slot (taken_ % kSlots)
    bool ended_ = false, stopping_ = false;
    std::exception_ptr failure_;
    std::thread thread_;
};

}  // namespace zip
