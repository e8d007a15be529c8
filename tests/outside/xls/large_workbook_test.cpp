// Workbooks over 7 MB, whose compound file needs DIFAT sectors: ours read back and by xlrd,
// and xlwt's read by us.
#include <gtest/gtest.h>

#include "outside/xls/xls.h"
#include "xlrd_oracle.h"
#include "xls_test_support.h"
#include "tests/outside/sheet/sample_workbooks.h"
#include "tests/support/checkers.h"

namespace {

using namespace xls_test;

// Fills one sheet to the last row .xls allows and checks that nothing is lost once the file
// outgrows the FAT list in its header. One test writes the sheet with our writer and reads it back
// with our reader, then with xlrd. The other has a Python script build a similar sheet with xlwt
// and reads that with ours. Both first check the size and the DIFAT count, so a smaller file
// cannot pass unnoticed.
constexpr int kRows = 65536, kCols = 9;

sheet::Workbook large() {
    auto wb = sheet::Workbook::with_one_sheet("大表");
    auto& s = wb.sheet(1);
    for (int r = 1; r <= kRows; ++r) {
        s.set_value(r, 1, std::to_string(6900000000000LL + r));  // 13-digit codes as text
        s.set_value(r, 2, "商品名称" + std::to_string(r));
        // Codes and names differ in every row while column 3 repeats two words, giving 65536 +
        // 65536 + 2 = 131,074 distinct texts.
        s.set_value(r, 3, r % 7 ? std::string("货架") : std::string("仓库"));
        for (int c = 4; c <= kCols; ++c) s.set_value(r, c, r * 0.37 + c);
    }
    return wb;
}

// Low 16 bits of the little-endian count at 0x48 in the header. The casts stop a byte of 0x80 or
// more from being sign-extended where char is signed.
std::uint32_t difat_sectors(const std::string& file) {
    return std::uint8_t(file[0x48]) | std::uint8_t(file[0x49]) << 8;
}

TEST(LargeWorkbook, OursComesBackWhole) {
    sheet::Workbook wb = large();
    std::string bytes = xls::write_workbook(wb);
    // The header lists 109 FAT sectors of 128 entries, which cover 109 * 128 * 512 = 7,143,424
    // bytes; 7 << 20 is 7,340,032, just past that.
    ASSERT_GT(bytes.size(), std::size_t(7) << 20);
    EXPECT_GT(difat_sectors(bytes), 0u);
    sheet::Workbook back = read_xls(bytes);
    EXPECT_EQ(sheet_test::difference(wb, back), "");

    // Skipping only here lets the round trip above run without xlrd.
    if (test_support::python_missing("xlrd")) GTEST_SKIP() << "python3-xlrd is not installed";
    auto file = scratch_dir() / "large.xls";
    write_file(file, bytes);
    expect_matches_xlrd(wb, xlrd_dump(file, false), false);
}

TEST(LargeWorkbook, XlwtsReadsWhole) {
    if (test_support::python_missing("xlwt")) GTEST_SKIP() << "python3-xlwt is not installed";
    auto file = scratch_dir() / "xlwt_large.xls";
    std::string script =
        "import xlwt, sys\n"
        "wb = xlwt.Workbook(encoding='utf-8')\n"
        "ws = wb.add_sheet('大表')\n"
        "for r in range(65536):\n"
        "    ws.write(r, 0, str(6900000000000 + r))\n"
        "    ws.write(r, 1, '商品名称%d' % r)\n"
        "    for c in range(2, 9):\n"
        "        ws.write(r, c, r * 0.37 + c)\n"
        "wb.save(sys.argv[1])\n";
    auto script_file = scratch_dir() / "xlwt_large.py";
    write_file(script_file, script);
    ASSERT_EQ(run_command(kPython + " " + quoted(script_file) + " " + quoted(file)).status, 0);
    std::string bytes = read_file(file);
    ASSERT_GT(bytes.size(), std::size_t(7) << 20);
    EXPECT_GT(difat_sectors(bytes), 0u);
    sheet::Workbook wb = read_xls(bytes);
    const auto& s = wb.sheet(1);
    EXPECT_EQ(s.last_row(), kRows);
    // xlwt counts rows and columns from 0, so the script's last r, 65535, is row 65536 here and
    // its column 8 is column 9.
    EXPECT_EQ(s.value(kRows, 1), sheet::Value(std::to_string(6900000000000LL + kRows - 1)));
    EXPECT_EQ(s.value(kRows, 2), sheet::Value("商品名称" + std::to_string(kRows - 1)));
    EXPECT_EQ(s.value(kRows, 9), sheet::Value((kRows - 1) * 0.37 + 8));
}

}  // namespace
