#include "outside/xls/cfb_writer.h"

#include <algorithm>
#include <stdexcept>

#include "outside/xls/byte_cursor.h"
#include "outside/xls/cfb_layout.h"

namespace xls {

using namespace cfb;

namespace {

void directory_entry(ByteWriter& w, std::u16string_view name, EntryType type, std::uint32_t child,
                     std::uint32_t start, std::uint64_t size) {
    std::size_t begin = w.size();
    for (char16_t c : name) w.u16(c);
    w.zeros(64 - 2 * name.size());
    w.u16(name.empty() ? 0 : unsigned(2 * (name.size() + 1)));
    w.u8(type);
    w.u8(type == kUnused ? 0 : 1);  // black: one node per level is a valid red-black tree
    w.u32(kNoStream);
    w.u32(kNoStream);
    w.u32(child);
    w.zeros(16 + 4 + 16);  // CLSID, state bits, creation and modification times
    w.u32(start);
    w.u32(std::uint32_t(size));
    w.u32(std::uint32_t(size >> 32));
    if (w.size() - begin != kDirEntrySize) throw std::logic_error("directory entry size");
}

}  // namespace

std::string write_compound_file(std::u16string_view stream_name, std::string_view stream, unsigned sector_size) {
    std::string file;
    file.reserve(sector_size + stream.size() + stream.size() / 64 + 3 * sector_size);
    file.assign(sector_size, '\0');
    file.append(stream);
    return finish_compound_file(std::move(file), stream_name, sector_size);
}

std::string finish_compound_file(std::string&& file, std::u16string_view stream_name, unsigned sector_size) {
    if (sector_size != 512 && sector_size != 4096) throw std::invalid_argument("sector size");
    if (file.size() < sector_size + kMiniStreamCutoff) throw std::invalid_argument("stream below the mini stream cutoff");
    const std::string_view stream = std::string_view(file).substr(sector_size);
    const std::size_t links = sector_size / 4;
    const std::size_t data_sectors = (stream.size() + sector_size - 1) / sector_size;
    const std::size_t dir_sectors = 1;  // four (or 32) entries: Root Entry, the stream, unused

    // The FAT covers itself and the DIFAT, so grow both until they are big enough.
    std::size_t fat = 1, difat = 0;
    for (;;) {
        std::size_t total = data_sectors + dir_sectors + fat + difat;
        std::size_t need_fat = (total + links - 1) / links;
        std::size_t need_difat =
            need_fat > kHeaderDifatEntries ? (need_fat - kHeaderDifatEntries + links - 2) / (links - 1) : 0;
        if (need_fat == fat && need_difat == difat) break;
        fat = std::max(fat, need_fat);
        difat = std::max(difat, need_difat);
    }
    const std::uint32_t dir_start = std::uint32_t(data_sectors);
    const std::uint32_t fat_start = dir_start + std::uint32_t(dir_sectors);
    const std::uint32_t difat_start = fat_start + std::uint32_t(fat);

    ByteWriter w;
    // Header [MS-CFB 2.2], into the room in front of the stream.
    w.bytes(kSignature);
    w.zeros(16);
    w.u16(0x003E);
    w.u16(sector_size == 512 ? 3 : 4);
    w.u16(0xFFFE);
    w.u16(sector_size == 512 ? 9 : 12);
    w.u16(6);
    w.zeros(6);
    w.u32(sector_size == 512 ? 0 : dir_sectors);
    w.u32(std::uint32_t(fat));
    w.u32(dir_start);
    w.u32(0);
    w.u32(kMiniStreamCutoff);
    w.u32(kEndOfChain);
    w.u32(0);
    w.u32(difat ? difat_start : kEndOfChain);
    w.u32(std::uint32_t(difat));
    for (std::size_t i = 0; i < kHeaderDifatEntries; ++i)
        w.u32(i < fat ? fat_start + std::uint32_t(i) : kFreeSect);
    std::copy(w.buffer().begin(), w.buffer().end(), file.begin());
    const std::size_t stream_size = stream.size();
    w = ByteWriter();

    // The stream, zero-padded to whole sectors.
    w.zeros(data_sectors * sector_size - stream_size);

    // Directory: Root Entry's child is the stream; no mini stream.
    directory_entry(w, u"Root Entry", kRoot, 1, kEndOfChain, 0);
    directory_entry(w, stream_name, kStream, kNoStream, 0, stream_size);
    for (std::size_t i = 2; i < sector_size / kDirEntrySize; ++i) directory_entry(w, u"", kUnused, kNoStream, 0, 0);

    // FAT: the stream's chain, the directory's, FATSECT and DIFSECT marks, FREESECT beyond.
    std::size_t written = 0;
    auto link = [&](std::uint32_t v) { w.u32(v), ++written; };
    for (std::size_t i = 0; i < data_sectors; ++i)
        link(i + 1 < data_sectors ? std::uint32_t(i + 1) : kEndOfChain);
    link(kEndOfChain);  // one directory sector
    for (std::size_t i = 0; i < fat; ++i) link(kFatSect);
    for (std::size_t i = 0; i < difat; ++i) link(kDifSect);
    while (written < fat * links) link(kFreeSect);

    // DIFAT sectors: the FAT sector numbers past the header's 109, then the next DIFAT sector.
    std::size_t fat_index = kHeaderDifatEntries;
    for (std::size_t d = 0; d < difat; ++d) {
        for (std::size_t i = 0; i + 1 < links; ++i, ++fat_index)
            w.u32(fat_index < fat ? fat_start + std::uint32_t(fat_index) : kFreeSect);
        w.u32(d + 1 < difat ? difat_start + std::uint32_t(d + 1) : kEndOfChain);
    }
    file.append(w.buffer());
    return std::move(file);
}

}  // namespace xls
