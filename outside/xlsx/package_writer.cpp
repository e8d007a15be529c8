// The writing half of zip_package.h: a zip archive [APPNOTE 6.3.x, 4.3] built by hand over zlib,
// so that parts are deflated as they are produced and no copy of the whole package is made.
#include <zlib.h>

#include <algorithm>
#include <climits>

#include "failure.h"
#include "outside/memory/huge_pages.h"
#include "zip_package.h"

namespace xlsx {

namespace {

constexpr std::uint32_t kLocalHeader = 0x04034b50, kCentralHeader = 0x02014b50, kEnd = 0x06054b50;
constexpr std::uint16_t kVersion = 20;  // 2.0: deflate
constexpr std::uint16_t kDeflate = 8;
// A fixed time stamp, 2000-01-01 00:00 in MS-DOS form: the same workbook gives the same bytes.
constexpr std::uint16_t kDosTime = 0, kDosDate = (20 << 9) | (1 << 5) | 1;
// Level 1: the parts are repetitive XML that it still shrinks to under a quarter; higher levels
// cost twice the time or more for a few percent.
constexpr int kLevel = 1;
constexpr std::uint64_t kZip32Max = 0xFFFFFFFFu;

void put16(std::string& out, std::uint16_t v) {
    out += char(v & 0xFF);
    out += char(v >> 8);
}
void put32(std::string& out, std::uint32_t v) {
    put16(out, std::uint16_t(v & 0xFFFF));
    put16(out, std::uint16_t(v >> 16));
}
void set32(std::string& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + std::size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

[[noreturn]] void too_large() { fail_write("文件超过 4 GB，xlsx 压缩包无法保存"); }

}  // namespace

PackageWriter::PackageWriter() : z_(std::make_unique<z_stream_s>()) {
    // Raw deflate (negative window bits): zip entries carry no zlib header.
    if (deflateInit2(z_.get(), kLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        fail_write("压缩器无法启动");
}

PackageWriter::~PackageWriter() { deflateEnd(z_.get()); }

// Claimed page by page as the package fills it, in large pages where the system has them.
void PackageWriter::reserve(std::size_t bytes) { memory::reserve_large(out_, bytes); }

void PackageWriter::add(std::string_view name, std::string_view data) {
    begin(name);
    deflate(data, false);
    end();
}

void PackageWriter::begin(std::string_view name) {
    if (open_) end();
    if (name.size() > 0xFFFF || entries_.size() >= 0xFFFF) too_large();
    if (out_.size() > kZip32Max) too_large();
    entries_.push_back({std::string(name), 0, 0, 0, out_.size()});
    put32(out_, kLocalHeader);
    put16(out_, kVersion);
    put16(out_, 0);  // flags: no data descriptor (FORMATS G, Zip)
    put16(out_, kDeflate);
    put16(out_, kDosTime);
    put16(out_, kDosDate);
    put32(out_, 0);  // CRC and sizes: filled in by end()
    put32(out_, 0);
    put32(out_, 0);
    put16(out_, std::uint16_t(name.size()));
    put16(out_, 0);  // no extra field
    out_ += name;
    if (deflateReset(z_.get()) != Z_OK) fail_write("压缩器无法启动");
    piece_.clear();
    piece_.reserve(kPieceBytes + (kPieceBytes >> 2));
    open_ = true;
}

void PackageWriter::deflate(std::string_view data, bool last) {
    Entry& e = entries_.back();
    e.size += data.size();
    char buffer[1 << 16];
    z_stream& z = *z_;
    do {
        // zlib counts in uInt: a piece beyond that goes in several calls.
        std::size_t step = std::min<std::size_t>(data.size(), UINT_MAX);
        e.crc = std::uint32_t(crc32_z(e.crc, reinterpret_cast<const Bytef*>(data.data()), step));
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        z.avail_in = uInt(step);
        data.remove_prefix(step);
        int flush = last && data.empty() ? Z_FINISH : Z_NO_FLUSH;
        int rc;
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            rc = ::deflate(&z, flush);
            if (rc == Z_STREAM_ERROR) fail_write("压缩失败");
            out_.append(buffer, sizeof buffer - z.avail_out);
        } while (z.avail_out == 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
    } while (!data.empty());
}

void PackageWriter::deflate_piece() {
    deflate(piece_, false);
    piece_.clear();
}

void PackageWriter::end() {
    if (!open_) return;
    deflate(piece_, true);
    piece_.clear();
    open_ = false;
    Entry& e = entries_.back();
    std::size_t data_start = e.offset + 30 + e.name.size();
    e.compressed = out_.size() - data_start;
    if (e.size > kZip32Max || e.compressed > kZip32Max) too_large();
    set32(out_, e.offset + 14, e.crc);
    set32(out_, e.offset + 18, std::uint32_t(e.compressed));
    set32(out_, e.offset + 22, std::uint32_t(e.size));
}

std::string PackageWriter::finish() {
    end();
    std::uint64_t directory = out_.size();
    for (const Entry& e : entries_) {
        put32(out_, kCentralHeader);
        put16(out_, kVersion);  // made by: MS-DOS attributes, 2.0
        put16(out_, kVersion);
        put16(out_, 0);
        put16(out_, kDeflate);
        put16(out_, kDosTime);
        put16(out_, kDosDate);
        put32(out_, e.crc);
        put32(out_, std::uint32_t(e.compressed));
        put32(out_, std::uint32_t(e.size));
        put16(out_, std::uint16_t(e.name.size()));
        put16(out_, 0);  // extra field
        put16(out_, 0);  // comment
        put16(out_, 0);  // disk
        put16(out_, 0);  // internal attributes
        put32(out_, 0);  // external attributes
        put32(out_, std::uint32_t(e.offset));
        out_ += e.name;
    }
    std::uint64_t directory_size = out_.size() - directory;
    if (out_.size() > kZip32Max) too_large();
    put32(out_, kEnd);
    put16(out_, 0);
    put16(out_, 0);
    put16(out_, std::uint16_t(entries_.size()));
    put16(out_, std::uint16_t(entries_.size()));
    put32(out_, std::uint32_t(directory_size));
    put32(out_, std::uint32_t(directory));
    put16(out_, 0);  // comment
    entries_.clear();
    return std::move(out_);
}

}  // namespace xlsx
