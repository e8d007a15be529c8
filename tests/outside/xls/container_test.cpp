// The compound file: streams of every size through both sector sizes, the DIFAT beyond 109 FAT
// sectors, and the layout rules Excel holds us to.
#include <gtest/gtest.h>

#include "outside/xls/byte_cursor.h"
#include "outside/xls/cfb_reader.h"
#include "outside/xls/cfb_writer.h"
#include "xls_test_support.h"

namespace {

std::string pattern(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = char((i * 7919) >> 3);
    return s;
}

TEST(CompoundFile, StreamsComeBackWhole) {
    for (unsigned sector : {512u, 4096u})
        for (std::size_t size : {std::size_t(4096), std::size_t(4097), std::size_t(100000), std::size_t(8 << 20)}) {
            SCOPED_TRACE(std::to_string(sector) + " " + std::to_string(size));
            std::string stream = pattern(size);
            std::string file = xls::write_compound_file(u"Workbook", stream, sector);
            EXPECT_EQ(file.size() % sector, 0u);
            xls::CompoundFile cf(file);
            auto back = cf.read_stream({u"WORKBOOK"});
            ASSERT_TRUE(back);
            EXPECT_TRUE(*back == stream);
        }
}

TEST(CompoundFile, HeaderAndDirectoryFollowTheRules) {
    std::string file = xls::write_compound_file(u"Workbook", pattern(8 << 20));
    xls::Cursor h(file, "header");
    h.skip(0x2C);
    std::uint32_t fat_sectors = h.u32();
    h.skip(0x44 - 0x30);
    std::uint32_t first_difat = h.u32(), difat_sectors = h.u32();
    // 8 MB needs more FAT sectors than the header's 109 entries: the rest are in DIFAT sectors.
    EXPECT_GT(fat_sectors, 109u);
    EXPECT_EQ(difat_sectors, (fat_sectors - 109 + 126) / 127);
    EXPECT_NE(first_difat, 0xFFFFFFFEu);
    xls::CompoundFile cf(file);
    ASSERT_GE(cf.entries().size(), 2u);
    EXPECT_EQ(cf.entries()[0].name, u"Root Entry");
    EXPECT_EQ(cf.entries()[0].type, 5);
    EXPECT_EQ(cf.entries()[1].name, u"Workbook");
    EXPECT_EQ(cf.entries()[1].size, std::uint64_t(8 << 20));
}

// Small workbooks from LibreOffice live in the mini stream.
TEST(CompoundFile, ReadsTheMiniStream) {
    std::string file = xls_test::read_file("tests/outside/xls/fixtures/libreoffice_tiny.xls");
    xls::CompoundFile cf(file);
    bool mini = false;
    for (const auto& e : cf.entries()) mini |= e.name == u"Workbook" && e.size < 4096;
    EXPECT_TRUE(mini);
    sheet::Workbook wb = xls_test::read_xls(file);
    EXPECT_EQ(wb.sheet(1).value(1, 1), sheet::Value(std::string("编码")));
    EXPECT_EQ(wb.sheet(1).value(2, 1), sheet::Value(std::string("00123")));
}

}  // namespace
