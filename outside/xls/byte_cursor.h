#pragma once
// Bounds-checked little-endian reading: every binary read of the codec goes through here, and
// running past the end is a Damaged fault naming what was being read.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "outside/memory/huge_pages.h"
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
    std::uint16_t u16() {
        auto b = take(2);
        return std::uint16_t(std::uint8_t(b[0]) | std::uint8_t(b[1]) << 8);
    }
    std::uint32_t u32() {
        auto b = take(4);
        return std::uint32_t(std::uint8_t(b[0])) | std::uint32_t(std::uint8_t(b[1])) << 8 |
               std::uint32_t(std::uint8_t(b[2])) << 16 | std::uint32_t(std::uint8_t(b[3])) << 24;
    }
    std::uint64_t u64() {
        std::uint64_t lo = u32();
        return lo | std::uint64_t(u32()) << 32;
    }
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

// Little-endian writing into a growing buffer. Offsets (size(), patch_*) count from the origin:
// a buffer may keep room in front of what is written (the compound file's header).
class ByteWriter {
public:
    ByteWriter() = default;
    explicit ByteWriter(std::size_t room_in_front) : out_(room_in_front, '\0'), origin_(room_in_front) {}
    std::string& buffer() { return out_; }
    const std::string& buffer() const { return out_; }
    std::size_t size() const { return out_.size() - origin_; }
    void reserve(std::size_t n) { memory::reserve_large(out_, origin_ + n); }

    void u8(unsigned v) { out_.push_back(char(v & 0xFF)); }
    void u16(unsigned v) {
        const char b[2] = {char(v & 0xFF), char((v >> 8) & 0xFF)};
        out_.append(b, 2);
    }
    void u32(std::uint32_t v) {
        const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
        out_.append(b, 4);
    }
    void f64(double d) {
        auto bits = std::bit_cast<std::uint64_t>(d);
        u32(std::uint32_t(bits));
        u32(std::uint32_t(bits >> 32));
    }
    void bytes(std::string_view b) { out_.append(b); }
    void zeros(std::size_t n) { out_.append(n, '\0'); }
    void patch_u16(std::size_t at, unsigned v) {
        out_[origin_ + at] = char(v & 0xFF);
        out_[origin_ + at + 1] = char((v >> 8) & 0xFF);
    }
    void patch_u32(std::size_t at, std::uint32_t v) {
        patch_u16(at, v & 0xFFFF);
        patch_u16(at + 2, v >> 16);
    }

private:
    std::string out_;
    std::size_t origin_ = 0;
};

}  // namespace xls
