// What the writer makes reads back through our reader with every name, byte, CRC, flag and time
// as given, whether an entry came whole, in pieces larger than the writer's own, or empty.
#include <gtest/gtest.h>

#include <zlib.h>

#include <random>

#include "outside/zip/zip_error.h"
#include "outside/zip/zip_reader.h"
#include "outside/zip/zip_writer.h"

namespace {

// Reads two bytes at `at`, low byte first, as zip headers store them: 14 0B gives 0x0B14. The cast
// to uint8_t comes before the widening because a signed char of 0x80 or more would otherwise
// spread its sign bits into the high byte. Nothing checks the range, so `at + 1` must lie inside
// b.
std::uint16_t u16(const std::string& b, std::size_t at) {
    return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}

std::string read_entry(const zip::Archive& archive, const zip::Archive::Entry& entry) {
    zip::Archive::Reader reader = archive.open(entry);
    // The buffer has the size the directory states. An entry that ends early is cut to what
    // arrived and so fails the caller's comparison; one that runs on is caught by the one-byte
    // read after the loop, which must return 0.
    std::string out(entry.size, '\0');
    std::size_t got = 0;
    while (std::size_t n = reader.read(out.data() + got, out.size() - got)) got += n;
    out.resize(got);
    char more;
    EXPECT_EQ(reader.read(&more, 1), 0u);
    return out;
}

// Bytes that deflate barely shrinks, so that a large entry spans many deflate calls.
std::string noise(std::size_t n) {
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string s(n, '\0');
    for (char& c : s) c = char(random() & 0xFF);
    return s;
}

TEST(ZipWriter, EntriesReadBackWithNamesBytesCrcsFlagsAndTimes) {
    const zip::DosTime stamp = zip::dos_time(2025, 9, 24, 7, 13, 54);
    const std::string large = noise(3 * zip::Writer::kPieceBytes + 12345);
    const struct {
        std::string name, data;
        zip::EntryOptions options;
        bool in_pieces;
    } entries[] = {
        {"1、店铺初盘-复查打印表.xls", std::string(5000, 'x') + "货号", {stamp, true}, false},
        {"empty.txt", "", {stamp, true}, false},
        {"xl/worksheets/sheet1.xml", large, {}, true},
        {"电子货架表.xlsx", large.substr(0, 1000), {stamp, true}, true},
    };
    zip::Writer writer(6);
    for (const auto& e : entries) {
        if (!e.in_pieces) {
            writer.add(e.name, e.data, e.options);
            continue;
        }
        writer.begin(e.name, e.options);
        // The last substr is cut at the end of the data, so 1000 bytes make one short piece.
        for (std::size_t at = 0; at < e.data.size(); at += 70000) {
            writer.piece().append(e.data.substr(at, 70000));
            writer.flush();
        }
        writer.end();
    }
    const std::string bytes = writer.finish();

    const zip::Archive archive(bytes);
    // Stops the test here on a mismatch, since the loop below indexes both lists by the same
    // position; entries must also come back in the order they were added.
    ASSERT_EQ(archive.entries().size(), std::size(entries));
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        const auto& want = entries[i];
        const zip::Archive::Entry& got = archive.entries()[i];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(got.name, want.name);
        EXPECT_EQ(got.utf8_name(), want.options.utf8_name);
        // Method 8 is deflate, expected for the empty entry too.
        EXPECT_EQ(got.method, 8);
        EXPECT_EQ(got.crc, crc32(0, reinterpret_cast<const Bytef*>(want.data.data()), uInt(want.data.size())));
        EXPECT_EQ(read_entry(archive, got), want.data);
        // The local header carries what the directory says: readers that stream (no directory) agree.
        const std::size_t local = std::size_t(got.header_offset);
        EXPECT_EQ(u16(bytes, local + 6), got.flags);
        EXPECT_EQ(u16(bytes, local + 10), want.options.modified.time);
        EXPECT_EQ(u16(bytes, local + 12), want.options.modified.date);
    }
    // UTF-8 names come from "NTFS": Info-ZIP's unzip would read an MS-DOS entry's name as OEM text.
    const std::size_t end = bytes.size() - 22;
    // The end record without a comment is 22 bytes, and its four bytes at offset 16 give where the
    // directory starts, joined here from two halves.
    std::size_t central = u16(bytes, end + 16) | std::size_t(u16(bytes, end + 18)) << 16;
    for (const auto& e : entries) {
        ASSERT_EQ(bytes.substr(central, 4), std::string("PK\x01\x02", 4));
        EXPECT_EQ(u16(bytes, central + 4), e.options.utf8_name ? 0x0B14 : 0x0014) << e.name;
        // A directory record is 46 fixed bytes, then name, extra field and comment, whose lengths
        // stand at 28, 30 and 32.
        central += 46 + u16(bytes, central + 28) + u16(bytes, central + 30) + u16(bytes, central + 32);
    }
}

// Time packs hour, minute and halved second, so 54 becomes 27; date packs years since 1980, month
// and day, so 2025 becomes 45. Years out of range are clamped to 0 or 127 while month and day
// stay.
TEST(ZipWriter, DosTimesKeepTwoSecondStepsAndValidYears) {
    const struct {
        int year, month, day, hour, minute, second;
        std::uint16_t time, date;
    } cases[] = {
        {1980, 1, 1, 0, 0, 0, 0, (0 << 9) | (1 << 5) | 1},
        {2025, 9, 24, 7, 13, 54, (7 << 11) | (13 << 5) | 27, (45 << 9) | (9 << 5) | 24},
        {2025, 9, 24, 23, 59, 59, (23 << 11) | (59 << 5) | 29, (45 << 9) | (9 << 5) | 24},  // odd second: down
        {1970, 6, 1, 12, 0, 0, 12 << 11, (0 << 9) | (6 << 5) | 1},                          // before 1980
        {2200, 12, 31, 0, 0, 0, 0, (127 << 9) | (12 << 5) | 31},                            // past 2107
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        const zip::DosTime t = zip::dos_time(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(t.time, c.time);
        EXPECT_EQ(t.date, c.date);
    }
}

TEST(ZipWriter, AnArchiveWithoutEntriesIsTheEndRecordAlone) {
    // The explicit length and the 18 zero bytes make the full 22-byte record, with its counts,
    // sizes, offset and comment length all zero.
    const std::string expected = std::string("PK\x05\x06", 4) + std::string(18, '\0');
    EXPECT_EQ(zip::empty_archive(), expected);
    EXPECT_EQ(zip::Writer().finish(), expected);
    EXPECT_TRUE(zip::Archive(expected).entries().empty());
}

}  // namespace
