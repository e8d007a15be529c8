/*
 * Opens a compound file held in memory and hands out its streams. The constructor reads the
 * header, then the FAT by way of the DIFAT, then the directory; each step needs what the one
 * before has set. A lookup finds a directory entry by name, and its start and size lead through a
 * sector chain to the data, from the mini stream below 4096 bytes and from regular sectors
 * otherwise. The object keeps a view of the input, so those bytes must outlive it. The mini stream
 * is loaded on first use, so even a const read can change state.
 */
#include "outside/xls/cfb_reader.h"

#include <algorithm>

#include "outside/xls/byte_cursor.h"
#include "outside/xls/cfb_layout.h"

namespace xls {

using namespace cfb;

// substr clamps its length, so an input shorter than 8 bytes compares unequal and does not throw.
bool looks_like_compound_file(std::string_view bytes) { return bytes.substr(0, 8) == kSignature; }

namespace {
char16_t ascii_upper(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }
bool same_name(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char16_t x, char16_t y) { return ascii_upper(x) == ascii_upper(y); });
}
}  // namespace

// The header's fields that the reading needs [MS-CFB 2.2].
struct CompoundFile::Header {
    unsigned sector_shift = 9, mini_shift = 6;
    std::uint32_t fat_count = 0, first_dir = 0, first_mini_fat = 0, mini_fat_count = 0;
    std::uint32_t first_difat = 0, difat_count = 0;
    std::vector<std::uint32_t> difat;  // the 109 DIFAT entries of the header itself
};

CompoundFile::CompoundFile(std::string_view bytes) : bytes_(bytes) {
    const Header h = read_header(bytes);
    sector_size_ = std::size_t(1) << h.sector_shift;
    mini_sector_size_ = std::size_t(1) << h.mini_shift;
    first_mini_fat_ = h.first_mini_fat;
    mini_fat_count_ = h.mini_fat_count;
    // Sector n starts at (n+1) * sector size; a short last sector is read as zero-padded
    // (files cut at the end of their last stream's data are common).
    if (bytes.size() <= sector_size_) damaged("复合文档没有扇区");
    // The header occupies the first sector-sized piece and a partial last sector counts as one:
    // 1100 bytes with 512-byte sectors give (1100 - 512 + 511) / 512 = 2.
    sector_count_ = std::uint32_t((bytes.size() - sector_size_ + sector_size_ - 1) / sector_size_);
    // Bounds the list that fat_sectors collects, and with it the memory read_fat reserves.
    if (h.fat_count > sector_count_) damaged("FAT 扇区数超出文件");
    read_fat(fat_sectors(h));
    read_directory(h.first_dir, h.sector_shift == 9);
}

CompoundFile::Header CompoundFile::read_header(std::string_view bytes) {
    // The signature is tested before the length, so a foreign file is reported as NotAWorkbook and
    // a cut-off compound file as Damaged.
    if (!looks_like_compound_file(bytes)) fail(Fault::NotAWorkbook, "不是复合文档");
    if (bytes.size() < kHeaderSize) damaged("复合文档头不完整");
    Cursor c(bytes.substr(0, kHeaderSize), "复合文档头");
    Header h;
    c.skip(0x1E);
    h.sector_shift = c.u16();
    h.mini_shift = c.u16();
    if (h.sector_shift != 9 && h.sector_shift != 12) damaged("扇区大小无效");
    if (h.mini_shift != 6) damaged("小扇区大小无效");
    c.skip(6 + 4);  // reserved, directory sector count (v4 only)
    h.fat_count = c.u32();
    h.first_dir = c.u32();
    c.skip(4 + 4);  // transaction signature, mini stream cutoff (always 4096)
    h.first_mini_fat = c.u32();
    h.mini_fat_count = c.u32();
    h.first_difat = c.u32();
    h.difat_count = c.u32();
    h.difat.reserve(kHeaderDifatEntries);
    for (std::size_t i = 0; i < kHeaderDifatEntries; ++i) h.difat.push_back(c.u32());
    return h;
}

// DIFAT [MS-CFB 2.5]: 109 entries in the header, then chained DIFAT sectors; the FAT's sectors in
// order, no more than the header counts.
std::vector<std::uint32_t> CompoundFile::fat_sectors(const Header& h) const {
    std::vector<std::uint32_t> out;
    // Free entries are skipped wherever they stand, and whatever follows the last counted FAT
    // sector is ignored.
    auto take = [&](std::uint32_t s) {
        if (s != kFreeSect && out.size() < h.fat_count) out.push_back(s);
    };
    for (std::uint32_t s : h.difat) take(s);
    std::vector<bool> seen(sector_count_, false);
    std::uint32_t next = h.first_difat;
    // The last number of a DIFAT sector links to the next one, which leaves 512 / 4 - 1 = 127 FAT
    // sector numbers.
    const std::size_t per_difat = sector_size_ / 4 - 1;
    for (std::uint32_t n = 0; out.size() < h.fat_count && next != kEndOfChain && next != kFreeSect; ++n) {
        // The range test must come first, since seen has just sector_count_ slots.
        if (next >= sector_count_ || seen[next] || n > h.difat_count + sector_count_) damaged("DIFAT 扇区链无效");
        seen[next] = true;
        Cursor d(sector(next), "DIFAT 扇区");
        for (std::size_t i = 0; i < per_difat; ++i) take(d.u32());
        next = d.u32();
    }
    if (out.empty()) damaged("没有 FAT 扇区");
    return out;
}

void CompoundFile::read_fat(const std::vector<std::uint32_t>& sectors) {
    fat_.reserve(sectors.size() * sector_size_ / 4);
    // The order matters: fat_ is indexed by sector number, so the FAT sectors have to be appended
    // as the DIFAT lists them.
    for (std::uint32_t s : sectors) {
        if (s >= sector_count_) damaged("FAT 扇区超出文件");
        Cursor f(sector(s), "FAT 扇区");
        while (!f.at_end()) fat_.push_back(f.u32());
    }
}

// Directory [MS-CFB 2.6]: 128-byte entries in a regular chain, the root first.
void CompoundFile::read_directory(std::uint32_t first, bool version3) {
    auto dir_chain = chain(first, fat_, sector_count_, "目录");
    entries_.reserve(dir_chain.size() * sector_size_ / kDirEntrySize);
    for (std::uint32_t s : dir_chain) {
        std::string_view sec = sector(s);
        // A cut-off last sector gives its whole entries; a partial one at its end is dropped.
        for (std::size_t off = 0; off + kDirEntrySize <= sec.size(); off += kDirEntrySize)
            entries_.push_back(directory_entry(sec.substr(off, kDirEntrySize), version3));
    }
    // read_mini relies on entry 0 being the root, whose start and size locate the mini stream.
    if (entries_.empty() || entries_[0].type != kRoot) damaged("缺少根目录项");
}

CompoundFile::Entry CompoundFile::directory_entry(std::string_view bytes, bool version3) {
    Cursor e(bytes, "目录项");
    std::string_view raw_name = e.bytes(64);
    unsigned name_len = e.u16();
    Entry entry;
    entry.type = e.u8();
    e.skip(1 + 12 + 16 + 4 + 16);  // colour, links, CLSID, state bits, times
    entry.start = e.u32();
    entry.size = e.u64();
    if (version3) entry.size &= 0xFFFFFFFFu;  // v3: high part may be garbage
    // The stored length is in bytes and includes the closing null: "Workbook" has 18, so 9 units
    // are visited and the loop stops at the null. The cap of 64 keeps the reads inside raw_name.
    std::size_t chars = std::min<std::size_t>(name_len, 64) / 2;
    for (std::size_t i = 0; i < chars; ++i) {
        const char16_t c = text::load_u16le(raw_name.data() + 2 * i);
        if (c == 0) break;
        entry.name.push_back(c);
    }
    return entry;
}

std::string_view CompoundFile::sector(std::uint32_t id) const {
    // The id is widened before 1 is added, so the sum is not done in 32 bits. The view returned
    // may be shorter than a sector at the end of the file.
    std::size_t off = (std::size_t(id) + 1) * sector_size_;
    if (id >= sector_count_ || off >= bytes_.size()) damaged("扇区超出文件");
    return bytes_.substr(off, sector_size_);
}

// Follows the links from start until the end mark or until limit ids are collected. Reaching the
// limit is no fault, so callers that need an exact number compare the size of the result. The next
// id is checked before the limit, so a bad link right after the last wanted sector is still
// reported.
std::vector<std::uint32_t> CompoundFile::chain(std::uint32_t start, const std::vector<std::uint32_t>& fat,
                                               std::size_t limit, const char* what) const {
    std::vector<std::uint32_t> out;
    std::vector<bool> seen(fat.size(), false);
    for (std::uint32_t s = start; s != kEndOfChain;) {
        if (s >= fat.size() || seen[s]) damaged(std::string(what) + "扇区链无效");
        if (out.size() >= limit) break;
        seen[s] = true;
        out.push_back(s);
        s = fat[s];
    }
    return out;
}

std::string CompoundFile::read_regular(std::uint32_t start, std::uint64_t size) const {
    // Tested first, so that a false size cannot drive the rounding below or the reservation of the
    // output.
    if (size > std::uint64_t(sector_count_) * sector_size_) damaged("数据流长度超出文件");
    std::size_t need = std::size_t((size + sector_size_ - 1) / sector_size_);
    auto ids = chain(start, fat_, need, "数据流");
    if (ids.size() < need) damaged("数据流扇区链过短");
    std::string out;
    out.reserve(std::size_t(size));
    for (std::uint32_t s : ids) {
        std::string_view sec = sector(s);
        out.append(sec);
        // Padding brings the output to need whole sectors, so the resize below can only cut.
        if (sec.size() < sector_size_) out.append(sector_size_ - sec.size(), '\0');
    }
    out.resize(std::size_t(size));
    return out;
}

std::string CompoundFile::read_mini(std::uint32_t start, std::uint64_t size) const {
    if (!mini_stream_loaded_) {
        // The root entry describes the mini stream, which itself lies in regular sectors;
        // mini_fat_ then links the 64-byte pieces inside it.
        mini_stream_ = read_regular(entries_[0].start, entries_[0].size);
        for (std::uint32_t s : chain(first_mini_fat_, fat_, sector_count_, "小扇区表")) {
            Cursor f(sector(s), "小扇区表");
            while (!f.at_end()) mini_fat_.push_back(f.u32());
        }
        mini_stream_loaded_ = true;
    }
    std::size_t need = std::size_t((size + mini_sector_size_ - 1) / mini_sector_size_);
    auto ids = chain(start, mini_fat_, need, "小扇区");
    if (ids.size() < need) damaged("小扇区链过短");
    std::string out;
    out.reserve(std::size_t(size));
    for (std::uint32_t s : ids) {
        // No header stands in front of the mini stream, so mini sector 3 starts at 3 * 64 = 192,
        // without the extra one that sector() adds.
        std::size_t off = std::size_t(s) * mini_sector_size_;
        if (off >= mini_stream_.size()) damaged("小扇区超出小数据流");
        out.append(std::string_view(mini_stream_).substr(off, mini_sector_size_));
    }
    // The last piece may be short if the mini stream ends there; that is accepted as long as the
    // stream's own size is covered.
    if (out.size() < size) damaged("小数据流不完整");
    out.resize(std::size_t(size));
    return out;
}

std::string CompoundFile::read(const Entry& e) const {
    // The root's data lies in regular sectors even when it is under 4096 bytes, so the type has to
    // be tested before the size.
    if (e.type == kRoot) return read_regular(e.start, e.size);
    if (e.size < kMiniStreamCutoff) return read_mini(e.start, e.size);
    return read_regular(e.start, e.size);
}

const CompoundFile::Entry* CompoundFile::find(std::initializer_list<std::u16string_view> names) const {
    // Searches the flat entry list without following storages, so a stream nested in a storage
    // matches too. The pointer returned points into entries_.
    for (auto name : names)
        for (const auto& e : entries_)
            if (e.type == kStream && same_name(e.name, name)) return &e;
    return nullptr;
}

std::optional<std::string> CompoundFile::read_stream(std::initializer_list<std::u16string_view> names) const {
    if (const Entry* e = find(names)) return read(*e);
    return std::nullopt;
}

std::optional<std::string_view> CompoundFile::view_stream(std::initializer_list<std::u16string_view> names,
                                                          std::string& storage) const {
    const Entry* e = find(names);
    if (!e) return std::nullopt;
    // Mini streams and oversized entries go on to read() below, which assembles the former and
    // reports the latter as damaged.
    if (e->size >= kMiniStreamCutoff && e->size <= std::uint64_t(sector_count_) * sector_size_) {
        std::size_t need = std::size_t((e->size + sector_size_ - 1) / sector_size_);
        auto ids = chain(e->start, fat_, need, "数据流");
        bool consecutive = ids.size() == need;
        for (std::size_t i = 1; consecutive && i < ids.size(); ++i) consecutive = ids[i] == ids[i - 1] + 1;
        std::size_t offset = (std::size_t(e->start) + 1) * sector_size_;
        // The range must lie wholly in the file: a stream ending in a cut-off sector needs padding
        // and is assembled instead.
        if (consecutive && offset + e->size <= bytes_.size()) return bytes_.substr(offset, std::size_t(e->size));
    }
    // The view then points into the caller's string and lasts only while that string is left
    // unchanged.
    storage = read(*e);
    return std::string_view(storage);
}

}  // namespace xls
