#pragma once
// Little-endian numbers, as BIFF, the compound file, zip and shell links store them, read from
// and written to bytes whatever the machine's own order.
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#include "outside/text/byte_buffer.h"

namespace text {

inline std::uint16_t load_u16le(const char* p) {
    return std::uint16_t(std::uint8_t(p[0]) | std::uint8_t(p[1]) << 8);
}
inline std::uint32_t load_u32le(const char* p) {
    return std::uint32_t(load_u16le(p)) | std::uint32_t(load_u16le(p + 2)) << 16;
}
inline std::uint64_t load_u64le(const char* p) {
    return std::uint64_t(load_u32le(p)) | std::uint64_t(load_u32le(p + 4)) << 32;
}
inline void store_u16le(char* p, std::uint32_t v) {
    p[0] = char(v & 0xFF);
    p[1] = char((v >> 8) & 0xFF);
}
inline void store_u32le(char* p, std::uint32_t v) {
    store_u16le(p, v & 0xFFFF);
    store_u16le(p + 2, v >> 16);
}

// Little-endian writing into a growing buffer. Offsets (size(), patch_*) count from the origin:
// a buffer may keep room in front of what is written (the compound file's header).
class ByteWriter {
public:
    ByteWriter() = default;
    explicit ByteWriter(std::size_t room_in_front) : out_(room_in_front, '\0'), origin_(room_in_front) {}
    std::string& buffer() { return out_; }
    const std::string& buffer() const { return out_; }
    std::string take() { return std::move(out_); }
    std::size_t size() const { return out_.size() - origin_; }
    void reserve(std::size_t n) { reserve_bytes(out_, origin_ + n); }

    void u8(unsigned v) { out_.push_back(char(v & 0xFF)); }
    void u16(unsigned v) {
        char b[2];
        store_u16le(b, v);
        out_.append(b, 2);
    }
    void u32(std::uint32_t v) {
        char b[4];
        store_u32le(b, v);
        out_.append(b, 4);
    }
    void u64(std::uint64_t v) {
        u32(std::uint32_t(v));
        u32(std::uint32_t(v >> 32));
    }
    void f64(double d) { u64(std::bit_cast<std::uint64_t>(d)); }
    // UTF-16 code units, each as two bytes.
    void utf16(std::u16string_view units) {
        for (char16_t c : units) u16(c);
    }
    void bytes(std::string_view b) { out_.append(b); }
    void zeros(std::size_t n) { out_.append(n, '\0'); }
    void patch_u16(std::size_t at, unsigned v) { store_u16le(out_.data() + origin_ + at, v); }
    void patch_u32(std::size_t at, std::uint32_t v) { store_u32le(out_.data() + origin_ + at, v); }

private:
    std::string out_;
    std::size_t origin_ = 0;
};

}  // namespace text
