// Built by hand over zlib, so that entries are deflated as they are produced and no copy of the
// whole archive is made.
#include "zip_writer.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

#include "outside/text/byte_buffer.h"
#include "outside/text/little_endian.h"
#include "zip_error.h"

namespace zip {

namespace {

constexpr std::uint32_t kLocalHeader = 0x04034b50, kCentralHeader = 0x02014b50, kEnd = 0x06054b50;
constexpr std::uint16_t kVersion = 20;  // 2.0: deflate
constexpr std::uint16_t kDeflate = 8;
constexpr std::uint16_t kUtf8Name = 0x0800;
constexpr std::uint64_t kZip32Max = 0xFFFFFFFFu;

void put16(std::string& out, std::uint16_t v) {
    char b[2];
    text::store_u16le(b, v);
    out.append(b, 2);
}
void put32(std::string& out, std::uint32_t v) {
    char b[4];
    text::store_u32le(b, v);
    out.append(b, 4);
}
void set32(std::string& out, std::size_t at, std::uint32_t v) { text::store_u32le(out.data() + at, v); }

[[noreturn]] void too_large() { fail(Fault::TooLarge, "压缩包", "文件超过 4 GB，压缩包无法保存"); }
[[noreturn]] void cannot(std::string why) { fail(Fault::WriteFailed, "压缩包", std::move(why)); }

std::uint16_t flags_of(const EntryOptions& o) { return o.utf8_name ? kUtf8Name : 0; }
// The system that made the entry, in the high byte: MS-DOS (0) for names in the old code page;
// NTFS (11) for UTF-8 names, since Info-ZIP's unzip reads the names of MS-DOS-made entries in the
// OEM code page whatever bit 11 says. Both carry MS-DOS attributes, so readers treat them alike.
std::uint16_t made_by(const EntryOptions& o) { return std::uint16_t((o.utf8_name ? 11 : 0) << 8 | kVersion); }

void put_end(std::string& out, std::size_t entries, std::uint64_t directory_size, std::uint64_t directory) {
    put32(out, kEnd);
    put16(out, 0);  // this disk
    put16(out, 0);  // the directory's disk
    put16(out, std::uint16_t(entries));
    put16(out, std::uint16_t(entries));
    put32(out, std::uint32_t(directory_size));
    put32(out, std::uint32_t(directory));
    put16(out, 0);  // comment
}

}  // namespace

DosTime dos_time(int year, int month, int day, int hour, int minute, int second) {
    year = std::clamp(year, 1980, 2107);
    return DosTime{std::uint16_t(hour << 11 | minute << 5 | second / 2),
                   std::uint16_t((year - 1980) << 9 | month << 5 | day)};
}

Writer::Writer(int level) : z_(std::make_unique<z_stream_s>()) {
    // Raw deflate (negative window bits): zip entries carry no zlib header.
    if (deflateInit2(z_.get(), level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        cannot("压缩器无法启动");
}

Writer::~Writer() { deflateEnd(z_.get()); }

// Claimed page by page as the archive fills it, in large pages where the system has them.
void Writer::reserve(std::size_t bytes) { text::reserve_bytes(out_, bytes); }

void Writer::add(std::string_view name, std::string_view data, const EntryOptions& options) {
    begin(name, options);
    deflate(data, false);
    end();
}

void Writer::begin(std::string_view name, const EntryOptions& options) {
    if (open_) end();
    if (name.size() > 0xFFFF || entries_.size() >= 0xFFFF) too_large();
    if (out_.size() > kZip32Max) too_large();
    entries_.push_back({std::string(name), options, 0, 0, 0, out_.size()});
    put32(out_, kLocalHeader);
    put16(out_, kVersion);
    put16(out_, flags_of(options));  // no data descriptor: the sizes are set by end()
    put16(out_, kDeflate);
    put16(out_, options.modified.time);
    put16(out_, options.modified.date);
    put32(out_, 0);  // CRC and sizes: filled in by end()
    put32(out_, 0);
    put32(out_, 0);
    put16(out_, std::uint16_t(name.size()));
    put16(out_, 0);  // no extra field
    out_ += name;
    if (deflateReset(z_.get()) != Z_OK) cannot("压缩器无法启动");
    piece_.clear();
    piece_.reserve(kPieceBytes + (kPieceBytes >> 2));
    open_ = true;
}

void Writer::deflate(std::string_view data, bool last) {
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
            if (rc == Z_STREAM_ERROR) cannot("压缩失败");
            out_.append(buffer, sizeof buffer - z.avail_out);
        } while (z.avail_out == 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
    } while (!data.empty());
}

void Writer::deflate_piece() {
    deflate(piece_, false);
    piece_.clear();
}

void Writer::end() {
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

std::string Writer::finish() {
    end();
    std::uint64_t directory = out_.size();
    for (const Entry& e : entries_) {
        put32(out_, kCentralHeader);
        put16(out_, made_by(e.options));
        put16(out_, kVersion);
        put16(out_, flags_of(e.options));
        put16(out_, kDeflate);
        put16(out_, e.options.modified.time);
        put16(out_, e.options.modified.date);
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
    put_end(out_, entries_.size(), directory_size, directory);
    entries_.clear();
    return std::move(out_);
}

std::string empty_archive() {
    std::string out;
    put_end(out, 0, 0, 0);
    return out;
}

}  // namespace zip
