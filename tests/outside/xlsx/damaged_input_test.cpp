// Bad input gives the staff's error with its number; never a crash, a hang or a huge allocation.
#include <gtest/gtest.h>

#include <functional>

#include "outside/reading/read_error.h"
#include "outside/xlsx/xlsx.h"
#include "outside/xlsx/zip_package.h"
#include "package_parts.h"
#include "tests/outside/sheet/sample_workbooks.h"

namespace {

namespace en = sheet::error_number;

// The sound package from which most of the cases start, so that what is refused is the one part
// they change.
std::string valid() { return xlsx::write_workbook(sheet_test::print_table()); }

// Replaces the part if the package has it and adds it otherwise; the other parts stay as they
// were.
std::string with_part(const std::string& name, const std::string& data) {
    auto parts = xlsx_test::parts_of(valid());
    parts[name] = data;
    return xlsx_test::package_of(parts);
}

// The part's data goes, but the workbook and relationship parts are not adjusted, so references to
// it are left dangling.
std::string without_part(const std::string& name) {
    auto parts = xlsx_test::parts_of(valid());
    parts.erase(name);
    return xlsx_test::package_of(parts);
}

// rows goes into sheetData as raw XML and may be malformed on purpose. after follows the closing
// tag, which is where mergeCells belongs. Styles and shared strings remain those of the valid
// workbook.
std::string sheet_with_rows(const std::string& rows, const std::string& after = "") {
    return with_part("xl/worksheets/sheet1.xml",
                     "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" + rows +
                         "</sheetData>" + after + "</worksheet>");
}

struct Bad {
    const char* name;
    // A function rather than the bytes, so that a package is built when its test runs and not
    // while the table is being initialised.
    std::function<std::string()> bytes;
    int number;
    const char* says;  // part of the description
};

// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores. Input that is no ZIP at all expects kNotAWorkbook, while a ZIP cut in half is
// recognised but lacks its directory at the end, hence kDamaged. XFE1 and row 1048577 are each one
// step past the last column and row of an xlsx sheet.
const Bad kBad[] = {
    {"empty_file", [] { return std::string(); }, en::kNotAWorkbook, "不是 xlsx"},
    {"plain_text", [] { return std::string("货号,数量\n6901234567890,3\n"); }, en::kNotAWorkbook, "不是 xlsx"},
    {"truncated", [] { std::string b = valid(); return b.substr(0, b.size() / 2); }, en::kDamaged, "不完整"},
    {"zip_without_workbook",
     [] { return xlsx_test::package_of({{"readme.txt", "hello"}}); }, en::kDamaged, "xl/workbook.xml"},
    {"missing_worksheet", [] { return without_part("xl/worksheets/sheet1.xml"); }, en::kDamaged, "sheet1.xml"},
    {"broken_worksheet_xml",
     [] { return with_part("xl/worksheets/sheet1.xml", "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"></row>"); },
     en::kDamaged, "xl/worksheets/sheet1.xml"},
    {"broken_styles_xml", [] { return with_part("xl/styles.xml", "<styleSheet><fonts>"); }, en::kDamaged, "styles.xml"},
    {"broken_workbook_xml", [] { return with_part("xl/workbook.xml", "<workbook"); }, en::kDamaged, "workbook.xml"},
    {"workbook_without_sheets",
     [] { return with_part("xl/workbook.xml", "<workbook><sheets/></workbook>"); }, en::kDamaged, "没有工作表"},
    {"cell_beyond_column_xfd", [] { return sheet_with_rows("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>"); },
     en::kTooLarge, "XFE1"},
    {"row_beyond_1048576", [] { return sheet_with_rows("<row r=\"1048577\"><c><v>1</v></c></row>"); },
     en::kTooLarge, "1048577"},
    {"malformed_cell_reference", [] { return sheet_with_rows("<row r=\"1\"><c r=\"1A\"><v>1</v></c></row>"); },
     en::kDamaged, "1A"},
    {"shared_string_out_of_range",
     [] { return sheet_with_rows("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>999999</v></c></row>"); }, en::kDamaged,
     "共享字符串"},
    {"number_that_is_not_one", [] { return sheet_with_rows("<row r=\"1\"><c r=\"A1\"><v>12abc</v></c></row>"); },
     en::kDamaged, "12abc"},
    {"sparse_cells_that_would_take_gigabytes",
     [] {
         // Each row has a single empty cell in the last column, XFD, which is number 16384. Rows
         // stored out to their last cell would need 3000 x 16384, about 49 million cells, from a
         // small piece of XML.
         std::string rows;
         for (int r = 1; r <= 3000; ++r) rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"XFD" + std::to_string(r) + "\"/></row>";
         return sheet_with_rows(rows);
     },
     en::kTooLarge, "单元格过多"},
    {"sheets_that_each_reach_the_last_row",
     [] {
         // One hidden row at the very end makes the sheet 1048576 rows tall, and the fifty sheet
         // entries share it through the same relationship id. Together they ask for over 52
         // million rows from a single short part.
         auto parts = xlsx_test::parts_of(sheet_with_rows("<row r=\"1048576\" hidden=\"1\"/>"));
         std::string sheets;
         for (int i = 1; i <= 50; ++i)
             sheets += "<sheet name=\"S" + std::to_string(i) + "\" sheetId=\"" + std::to_string(i) + "\" r:id=\"rId1\"/>";
         parts["xl/workbook.xml"] =
             "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>" +
             sheets + "</sheets></workbook>";
         return xlsx_test::package_of(parts);
     },
     en::kTooLarge, "单元格过多"},
    {"too_many_merges",
     [] {
         // Each merge covers two cells of its own row, so none overlap and their number is the
         // only thing to refuse.
         std::string merges = "<mergeCells>";
         for (int r = 1; r <= 32769; ++r)
             merges += "<mergeCell ref=\"A" + std::to_string(r) + ":B" + std::to_string(r) + "\"/>";
         return sheet_with_rows("", merges + "</mergeCells>");
     },
     en::kTooLarge, "合并"},
};

class DamagedXlsx : public testing::TestWithParam<Bad> {};

// An exception of another type passes the catch, and gtest then fails the test, so the error must
// arrive as a ReadError. Only a fragment of the description is compared, which leaves the rest of
// the wording free to change.
TEST_P(DamagedXlsx, GivesItsClearError) {
    const Bad& bad = GetParam();
    try {
        xlsx::read_workbook(bad.bytes());
        FAIL() << "read without error";
    } catch (const reading::ReadError& e) {
        EXPECT_EQ(e.number(), bad.number) << e.description();
        EXPECT_NE(e.description().find(bad.says), std::string::npos) << e.description();
    }
}

INSTANTIATE_TEST_SUITE_P(Xlsx, DamagedXlsx, testing::ValuesIn(kBad), [](const auto& info) { return std::string(info.param.name); });

TEST(ZipBomb, InflatingPastTheLimitStopsWithAnError) {
    // The part is 8 MiB of one repeated character, against limits of 1 MiB for a part and 2 MiB
    // for the package. The reader is used directly, so the error is still a WorkbookError here and
    // not the ReadError of read_workbook.
    std::string zeros(std::size_t(8) << 20, '0');
    std::string bomb = xlsx_test::package_of({{"xl/workbook.xml", zeros}});
    xlsx::PackageReader reader(bomb, xlsx::InflateLimits{std::size_t(1) << 20, std::size_t(2) << 20});
    try {
        reader.read("xl/workbook.xml");
        FAIL();
    } catch (const sheet::WorkbookError& e) {
        EXPECT_EQ(e.number(), en::kTooLarge);
        EXPECT_NE(e.description().find("解压后超过"), std::string::npos);
    }
}

// Worksheets and shared strings are inflated a piece at a time; a header that understates the
// size must not let the pieces run on past the limit.
TEST(ZipBomb, PiecesStopAtTheLimitWhenTheHeaderUnderstatesTheSize) {
    std::string bomb = xlsx_test::package_of({{"xl/worksheets/sheet1.xml", std::string(std::size_t(8) << 20, '0')}});
    // The size is little-endian: E8 03 00 00 is 0x3E8. The explicit length of 4 is needed because
    // the literal contains null bytes, and replacing four bytes by four keeps the offsets in the
    // package as they are.
    auto understate = [&](std::size_t at) { bomb.replace(at, 4, std::string("\xE8\x03\0\0", 4)); };  // 1000 bytes
    understate(22);                                                        // local header
    // ZIP states the uncompressed size twice, 22 bytes into the local header and 24 bytes into the
    // central directory entry. Both are changed so that they agree; a reader could otherwise stop
    // at the mismatch without reaching the limit.
    understate(bomb.find(std::string("PK\x01\x02", 4)) + 24);              // central directory
    xlsx::PackageReader reader(bomb, xlsx::InflateLimits{std::size_t(1) << 20, std::size_t(2) << 20});
    std::size_t taken = 0;
    try {
        // The pieces are counted as they are handed out, so the check below covers what the caller
        // received before the error and not just that an error came.
        reader.read_in_pieces("xl/worksheets/sheet1.xml", [&](std::string_view piece) { taken += piece.size(); });
        FAIL();
    } catch (const sheet::WorkbookError& e) {
        EXPECT_EQ(e.number(), en::kTooLarge);
        EXPECT_LE(taken, std::size_t(1) << 20);
    }
}

TEST(ZipBomb, TheWholePackageHasABudgetToo) {
    // Each part of 600 KiB is under the 1 MiB limit for one part. Three come to 1800 KiB, within
    // the package's 2048, and the fourth would make 2400. The reader must therefore keep its
    // running total from one read to the next.
    std::string part(std::size_t(600) << 10, 'x');
    std::string bytes = xlsx_test::package_of({{"a.xml", part}, {"b.xml", part}, {"c.xml", part}, {"d.xml", part}});
    xlsx::PackageReader reader(bytes, xlsx::InflateLimits{std::size_t(1) << 20, std::size_t(2) << 20});
    EXPECT_NO_THROW(reader.read("a.xml"));
    EXPECT_NO_THROW(reader.read("b.xml"));
    EXPECT_NO_THROW(reader.read("c.xml"));
    EXPECT_THROW(reader.read("d.xml"), sheet::WorkbookError);
}

// A parser that calls itself for each level would run out of stack at 200000 levels. The unclosed
// text must end in an error, while the closed one is well-formed and must be read, so refusing
// deep nesting outright would fail the second half.
TEST(DeepXml, NestingDeeperThanTheStackIsNoCrash) {
    std::string deep = "<sst><si><t>";
    for (int i = 0; i < 200000; ++i) deep += "<r>";
    std::string bytes = with_part("xl/sharedStrings.xml", deep);
    EXPECT_THROW(xlsx::read_workbook(bytes), sheet::WorkbookError);
    std::string closed = "<sst><si>";
    for (int i = 0; i < 200000; ++i) closed += "<r>";
    for (int i = 0; i < 200000; ++i) closed += "</r>";
    // The cell refers to shared string 0, the deeply nested one, so the string is used as well as
    // parsed.
    auto parts = xlsx_test::parts_of(sheet_with_rows("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"));
    parts["xl/sharedStrings.xml"] = closed + "</si></sst>";
    EXPECT_NO_THROW(xlsx::read_workbook(xlsx_test::package_of(parts)));
}

}  // namespace
