#pragma once
// Bounds-checked little-endian reading: every binary read of the codec goes through here, and
// running past the end is a Damaged fault naming what was being read. Writing is text::ByteWriter.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "outside/text/little_endian.h"
#include "outside/xls/read_error.h"

namespace xls {

class Cursor {
public:
    Cursor(std::string_view data, const char* what) : data_(data), what_(what) {}

    std::size_t pos() const { return pos_; }
    std::size_t size() const { return data_.size(); }
    std::size_t remaining() const { return data_.size() - pos_; }
    bool at_end() const { return pos_ >= data_.size(); }

    std::uint8_t u8() { return std::uint8_t(take(1)[0]); }
    std::uint16_t u16() { return text::load_u16le(take(2).data()); }
    std::uint32_t u32() { return text::load_u32le(take(4).data()); }
    std::uint64_t u64() { return text::load_u64le(take(8).data()); }
    double f64() { return std::bit_cast<double>(u64()); }
    std::string_view bytes(std::size_t n) { return take(n); }
    void skip(std::size_t n) { take(n); }
    std::string_view rest() { return take(remaining()); }

private:
    std::string_view take(std::size_t n) {
        if (n > remaining()) damaged(std::string(what_) + "数据不完整");
        auto v = data_.substr(pos_, n);
        pos_ += n;
        return v;
    }

    std::string_view data_;
    const char* what_;
    std::size_t pos_ = 0;
};

using text::ByteWriter;

}  // namespace xls
