/*
 * Lists the entries of a zip archive and hands out their data, stored or deflated, in pieces of
 * the caller's size. The constructor works from the back: it locates the end record, follows it to
 * the central directory and turns each record there into an Entry. open() then goes through the
 * local header to the data, and the Reader it returns copies or inflates on demand while keeping a
 * running CRC. Fields of the archive are read through Fields, which throws when they reach past
 * its end.
 */
#include "zip_reader.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

#include "outside/text/little_endian.h"
#include "zip_error.h"

namespace zip {

namespace {

constexpr std::string_view kPackage = "压缩包";
constexpr std::uint32_t kEndOfDirectory = 0x06054b50, kZip64End = 0x06064b50, kZip64Locator = 0x07064b50,
                        kDirectoryEntry = 0x02014b50, kLocalHeader = 0x04034b50;
constexpr std::size_t kEndSize = 22, kMaxComment = 65535;

[[noreturn]] void damaged(std::string why) { fail(Fault::Damaged, std::string(kPackage), std::move(why)); }
[[noreturn]] void not_a_zip() { fail(Fault::NotAZip, std::string(kPackage), "不是 zip 压缩包"); }
[[noreturn]] void entry_damaged(const std::string& name, std::string why) {
    fail(Fault::Damaged, name, std::move(why));
}

// Little-endian fields at an offset of the archive, each checked against its end.
class Fields {
public:
    explicit Fields(std::string_view bytes) : bytes_(bytes) {}
    std::uint16_t u16(std::uint64_t at) const { return text::load_u16le(field(at, 2)); }
    std::uint32_t u32(std::uint64_t at) const { return text::load_u32le(field(at, 4)); }
    std::uint64_t u64(std::uint64_t at) const { return text::load_u64le(field(at, 8)); }
    std::string_view bytes(std::uint64_t at, std::uint64_t n) const {
        // Subtracting on the right avoids at + n, which could wrap for a 64-bit offset and so pass
        // the test.
        if (at > bytes_.size() || n > bytes_.size() - at) damaged("文件不完整（数据越界）");
        return bytes_.substr(std::size_t(at), std::size_t(n));
    }

private:
    const char* field(std::uint64_t at, std::uint64_t width) const {
        if (at > bytes_.size() || width > bytes_.size() - at) damaged("文件不完整（目录越界）");
        return bytes_.data() + at;
    }

    std::string_view bytes_;
};

struct Directory {
    std::uint64_t count, offset, size;
};

// The end of central directory record, searched backwards over the comment that may follow it.
Directory find_directory(std::string_view bytes, const Fields& f) {
    // The record's fixed part is 22 bytes and its comment at most 65535, so only the last 65557
    // bytes are searched. In a 100-byte file the first at tried is 78, the last place the record
    // fits; under 22 bytes the loop does not run.
    const std::size_t lowest = bytes.size() - std::min(bytes.size(), kEndSize + kMaxComment);
    for (std::size_t at = bytes.size() < kEndSize ? 0 : bytes.size() - kEndSize + 1; at-- > lowest;) {
        if (f.u32(at) != kEndOfDirectory) continue;
        Directory d{f.u16(at + 10), f.u32(at + 16), f.u32(at + 12)};
        // Zip64: the locator just before the record names the Zip64 end record.
        if ((d.count == 0xFFFF || d.offset == 0xFFFFFFFF || d.size == 0xFFFFFFFF) && at >= 20 &&
            f.u32(at - 20) == kZip64Locator) {
            const std::uint64_t end64 = f.u64(at - 20 + 8);
            if (f.u32(end64) != kZip64End) damaged("Zip64 目录记录无效");
            d = {f.u64(end64 + 32), f.u64(end64 + 48), f.u64(end64 + 40)};
        }
        return d;
    }
    // A package whose end (the central directory) is missing was cut short; anything else that
    // merely starts with "PK" is no package.
    if (bytes.substr(0, 4) != std::string_view("PK\x03\x04", 4)) not_a_zip();
    damaged("文件不完整（缺少 zip 目录）");
}

// Zip64 extended information [4.5.3]: the fields whose 32-bit places hold 0xFFFFFFFF, in order.
void read_zip64_extra(const Fields& f, std::uint64_t at, std::uint64_t end, Archive::Entry& e, bool size64,
                      bool compressed64, bool offset64) {
    while (at + 4 <= end) {
        const std::uint16_t id = f.u16(at), length = f.u16(at + 2);
        std::uint64_t p = at + 4;
        if (p + length > end) damaged("目录项的扩展字段越界");
        if (id == 0x0001) {
            auto take = [&](std::uint64_t& field) {
                if (p + 8 > at + 4 + length) damaged("Zip64 扩展字段不完整");
                field = f.u64(p);
                p += 8;
            };
            // Only the fields saturated in the directory are present, so positions shift: with
            // size and offset both 0xFFFFFFFF, the offset is read at at + 12; with the offset
            // alone, at at + 4.
            if (size64) take(e.size);
            if (compressed64) take(e.compressed);
            if (offset64) take(e.header_offset);
            return;
        }
        at += 4 + length;
    }
}

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

Archive::Archive(std::string_view bytes) : bytes_(bytes) {
    if (bytes.substr(0, 2) != "PK") not_a_zip();
    const Fields f(bytes);
    const Directory d = find_directory(bytes, f);
    // Each entry takes at least 46 bytes, which bounds what the count may claim.
    if (d.count > bytes.size() / 46) damaged("zip 目录的项数与文件大小不符");
    entries_.reserve(std::size_t(d.count));
    std::uint64_t at = d.offset;
    for (std::uint64_t i = 0; i < d.count; ++i) {
        if (f.u32(at) != kDirectoryEntry) damaged("zip 目录项无效");
        Entry e;
        e.flags = f.u16(at + 8);
        e.method = f.u16(at + 10);
        e.crc = f.u32(at + 16);
        e.compressed = f.u32(at + 20);
        e.size = f.u32(at + 24);
        const std::uint16_t name_length = f.u16(at + 28), extra_length = f.u16(at + 30), comment_length = f.u16(at + 32);
        e.header_offset = f.u32(at + 42);
        e.name = std::string(f.bytes(at + 46, name_length));
        const std::uint64_t extra = at + 46 + name_length;
        read_zip64_extra(f, extra, extra + extra_length, e, e.size == 0xFFFFFFFF, e.compressed == 0xFFFFFFFF,
                         e.header_offset == 0xFFFFFFFF);
        entries_.push_back(std::move(e));
        // The fixed 46 bytes and three variable parts lead to the next record: a 19-byte name with
        // no extra field or comment moves at by 65. The signature test at the top of the loop
        // checks where the step landed.
        at = extra + extra_length + comment_length;
    }
}

// Searches in directory order, so of two names equal but for case the first wins. The pointer is
// into entries_, and a Reader opened on it keeps it.
const Archive::Entry* Archive::find(std::string_view name) const {
    for (const Entry& e : entries_)
        if (same_name(e.name, name)) return &e;
    return nullptr;
}

Archive::Reader Archive::open(const Entry& e) const {
    if (e.encrypted()) entry_damaged(e.name, "压缩包中的文件被加密");
    if (e.method != 0 && e.method != 8) entry_damaged(e.name, "不支持的压缩方式 " + std::to_string(e.method));
    const Fields f(bytes_);
    if (f.u32(e.header_offset) != kLocalHeader) entry_damaged(e.name, "zip 本地文件头无效");
    // The local header has name and extra lengths of its own, which may differ from the
    // directory's, so they are read here. A header at 100 with a 10-byte name and 4 extra bytes
    // puts the data at 144.
    const std::uint64_t data = e.header_offset + 30 + f.u16(e.header_offset + 26) + f.u16(e.header_offset + 28);
    return Reader(f.bytes(data, e.compressed), e);
}

Archive::Reader::Reader(std::string_view data, const Entry& entry) : data_(data), entry_(&entry) {
    if (entry.method == 8) {
        z_ = std::make_unique<z_stream_s>();
        // Negative window bits select raw deflate, as zip stores it, without a zlib header or
        // checksum; the CRC is left to read().
        if (inflateInit2(z_.get(), -MAX_WBITS) != Z_OK) entry_damaged(entry.name, "无法解压");
        z_->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data_.data()));
        z_->avail_in = 0;
    }
}

Archive::Reader::~Reader() {
    if (z_) inflateEnd(z_.get());
}

// zlib's state keeps the address of its stream, so the stream lives on the heap and only the
// pointer moves. other.z_ is left null, which keeps its destructor from ending the stream a second
// time.
Archive::Reader::Reader(Reader&& other) noexcept
    : data_(other.data_), entry_(other.entry_), z_(std::move(other.z_)), stored_at_(other.stored_at_),
      crc_(other.crc_), done_(other.done_) {}

// Fills the whole buffer unless the entry ends first; ReadAhead takes a short count as the end. A
// deflated entry whose last byte just fills the buffer may leave done_ unset, and then its end and
// the CRC check come with the next call, which returns 0.
std::size_t Archive::Reader::read(char* into, std::size_t n) {
    if (done_ || n == 0) return 0;
    std::size_t got = 0;
    if (!z_) {  // stored
        got = std::min(n, data_.size() - stored_at_);
        std::copy_n(data_.data() + stored_at_, got, into);
        stored_at_ += got;
        done_ = stored_at_ == data_.size();
    } else {
        // zlib counts in 32-bit units: the input is fed and the output asked for in such steps.
        constexpr std::size_t kStep = std::numeric_limits<uInt>::max();
        while (got < n) {
            if (z_->avail_in == 0 && stored_at_ < data_.size()) {
                const std::size_t feed = std::min(kStep, data_.size() - stored_at_);
                z_->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data_.data() + stored_at_));
                z_->avail_in = uInt(feed);
                stored_at_ += feed;
            }
            const std::size_t want = std::min(kStep, n - got);
            z_->next_out = reinterpret_cast<Bytef*>(into + got);
            z_->avail_out = uInt(want);
            const int r = inflate(z_.get(), Z_NO_FLUSH);
            got += want - z_->avail_out;
            if (r == Z_STREAM_END) {
                done_ = true;
                break;
            }
            // Z_BUF_ERROR by itself only means that no progress was possible; with all input fed
            // and used up, the stream was cut before its end mark.
            if (r == Z_BUF_ERROR && z_->avail_in == 0 && stored_at_ == data_.size())
                entry_damaged(entry_->name, "压缩数据不完整");
            if (r != Z_OK && r != Z_BUF_ERROR) entry_damaged(entry_->name, "压缩数据损坏");
        }
    }
    for (std::size_t done = 0; done < got;) {  // crc32() counts in 32-bit units too
        const auto step = uInt(std::min<std::size_t>(got - done, std::numeric_limits<uInt>::max()));
        crc_ = std::uint32_t(crc32(crc_, reinterpret_cast<const Bytef*>(into + done), step));
        done += step;
    }
    // Checked in the call that reaches the end, so a mismatch throws instead of returning the last
    // piece; earlier pieces have been handed out by then.
    if (done_ && crc_ != entry_->crc) entry_damaged(entry_->name, "CRC 校验不符");
    return got;
}

}  // namespace zip
