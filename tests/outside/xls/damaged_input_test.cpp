// Damaged and hostile files: each fault gives its clear error (a Chinese description and the
// fault's number), never a crash, a hang or a huge allocation.
#include <gtest/gtest.h>

#include <functional>

#include "outside/sheet/error.h"
#include "outside/xls/biff_ids.h"
#include "outside/xls/biff_records.h"
#include "outside/xls/byte_cursor.h"
#include "outside/xls/xls.h"
#include "xls_test_support.h"

namespace {

namespace n = sheet::error_number;
using Damage = std::function<void(std::string&)>;

// Our writer puts the Workbook stream at sector 0, contiguous: stream offset o is at 512 + o.
constexpr std::size_t kStreamStart = 512;

std::string sound_file() {
    auto wb = sheet::Workbook::with_one_sheet("表");
    wb.sheet(1).set_value(1, 1, std::string("商品"));
    wb.sheet(1).set_value(2, 1, 3.5);
    wb.add_sheet("二").set_value(1, 1, 1.0);
    return xls::write_workbook(wb);
}

// File offset of the Workbook stream's directory entry (the second one).
std::size_t workbook_entry(const std::string& file) {
    xls::Cursor c(std::string_view(file).substr(0x30, 4), "directory");
    return (c.u32() + 1) * 512 + 128;
}

std::size_t stream_size(const std::string& file) {
    xls::Cursor c(std::string_view(file).substr(workbook_entry(file) + 0x78, 4), "size");
    return c.u32();
}

// File offset of the n-th record of a type in the Workbook stream.
std::size_t record_at(const std::string& file, std::uint16_t type, int nth = 0) {
    std::string_view stream = std::string_view(file).substr(kStreamStart, stream_size(file));
    xls::RecordReader reader(stream, 0);
    xls::Record r;
    while (reader.next(r))
        if (r.type == type && nth-- == 0) return kStreamStart + r.offset;
    throw std::logic_error("no such record");
}

void put_u16(std::string& f, std::size_t at, unsigned v) {
    f[at] = char(v & 0xFF);
    f[at + 1] = char(v >> 8);
}
void put_u32(std::string& f, std::size_t at, std::uint32_t v) {
    put_u16(f, at, v & 0xFFFF);
    put_u16(f, at + 2, v >> 16);
}
std::size_t fat_at(const std::string& f) {  // file offset of the first FAT sector
    xls::Cursor c(std::string_view(f).substr(0x4C, 4), "difat");
    return (c.u32() + 1) * 512;
}

struct Case {
    const char* what;
    Damage damage;
    int number;
};

TEST(DamagedInput, EachFaultGivesItsError) {
    const Case cases[] = {
        {"cut inside the header", [](std::string& f) { f.resize(300); }, n::kDamaged},
        {"cut in half", [](std::string& f) { f.resize(f.size() / 2); }, n::kDamaged},
        {"sector size 2^20", [](std::string& f) { put_u16(f, 0x1E, 20); }, n::kDamaged},
        {"FAT chain loops on itself", [](std::string& f) { put_u32(f, fat_at(f), 0); }, n::kDamaged},
        {"FAT chain leaves the file", [](std::string& f) { put_u32(f, fat_at(f), 0x00FFFFF0); }, n::kDamaged},
        {"FAT sector outside the file", [](std::string& f) { put_u32(f, 0x4C, 0x7FFFFFF0); }, n::kDamaged},
        {"directory outside the file", [](std::string& f) { put_u32(f, 0x30, 0x7FFFFFF0); }, n::kDamaged},
        {"DIFAT chain loops",
         [](std::string& f) {
             put_u32(f, 0x2C, 200);  // claims 200 FAT sectors, so the DIFAT is followed
             put_u32(f, 0x44, 0);
             put_u32(f, 0x48, 1);
             put_u32(f, 512 + 508, 0);  // sector 0's "next DIFAT" is itself
         },
         n::kDamaged},
        {"stream size beyond the file", [](std::string& f) { put_u32(f, workbook_entry(f) + 0x78, 0xFFFFFFF0); }, n::kDamaged},
        {"no Workbook stream", [](std::string& f) { f[workbook_entry(f)] = 'X'; }, n::kNotAWorkbook},
        {"record longer than the stream",
         [](std::string& f) { put_u16(f, record_at(f, xls::rec::kSst) + 2, 0xFFFF); }, n::kDamaged},
        {"sheet offset not at a BOF",
         [](std::string& f) { put_u32(f, record_at(f, xls::rec::kBoundSheet) + 4, 20); }, n::kDamaged},
        {"two sheets at one offset",
         [](std::string& f) {
             std::size_t first = record_at(f, xls::rec::kBoundSheet), second = record_at(f, xls::rec::kBoundSheet, 1);
             for (int i = 0; i < 4; ++i) f[second + 4 + i] = f[first + 4 + i];
         },
         n::kDamaged},
        {"shared string index out of range",
         [](std::string& f) { put_u32(f, record_at(f, xls::rec::kLabelSst) + 10, 999); }, n::kDamaged},
        {"encrypted (FILEPASS)", [](std::string& f) { put_u16(f, record_at(f, xls::rec::kWriteAccess), 0x002F); },
         n::kPasswordProtected},
        {"globals without EOF",
         [](std::string& f) {
             std::size_t eof = record_at(f, xls::rec::kEof);
             put_u16(f, eof, 0x0001);
             for (std::size_t at = eof + 4; at < 512 + stream_size(f); ++at) f[at] = 0;
         },
         n::kDamaged},
        {"Excel 4 BOF", [](std::string& f) { put_u16(f, kStreamStart, 0x0409); }, n::kNotAWorkbook},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string file = sound_file();
        c.damage(file);
        try {
            xls_test::read_xls(file);
            ADD_FAILURE() << "opened";
        } catch (const sheet::WorkbookError& e) {
            EXPECT_EQ(e.number(), c.number) << e.description();
            EXPECT_TRUE(e.description().starts_with("工作簿") || e.description().starts_with("文件")) << e.description();
        }
    }
}

// A small stream of many sheets, each with one cell at the last row and column, would have the
// model allocate a full sheet per record: refused as too large.
TEST(DamagedInput, AbsurdDimensionsAreRefused) {
    xls::ByteWriter w;
    auto record = [&](std::uint16_t type, const std::string& data) {
        w.u16(type);
        w.u16(unsigned(data.size()));
        w.bytes(data);
    };
    auto bof = [&](unsigned dt) {
        xls::ByteWriter b;
        b.u16(0x0600), b.u16(dt), b.zeros(12);
        record(xls::rec::kBof, b.buffer());
    };
    constexpr int kSheets = 400;
    bof(0x0005);
    std::vector<std::size_t> offsets;
    for (int i = 0; i < kSheets; ++i) {
        offsets.push_back(w.size() + 4);
        xls::ByteWriter b;
        b.u32(0), b.u8(0), b.u8(0), b.u8(3), b.u8(0), b.bytes("S" + std::to_string(1000 + i).substr(1));
        record(xls::rec::kBoundSheet, b.buffer());
    }
    record(xls::rec::kEof, "");
    for (int i = 0; i < kSheets; ++i) {
        w.patch_u32(offsets[std::size_t(i)], std::uint32_t(w.size()));
        bof(0x0010);
        xls::ByteWriter cell;
        cell.u16(65535), cell.u16(255), cell.u16(0), cell.f64(1);
        record(xls::rec::kNumber, cell.buffer());
        record(xls::rec::kEof, "");
    }
    try {
        xls_test::read_xls(w.buffer());  // a bare BIFF stream
        ADD_FAILURE() << "opened";
    } catch (const sheet::WorkbookError& e) {
        EXPECT_EQ(e.number(), n::kTooLarge) << e.description();
    }
}

}  // namespace
