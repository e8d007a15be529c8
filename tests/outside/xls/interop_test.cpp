// Our files as other programs read them: xlrd (values and formatting) and LibreOffice.
#include <gtest/gtest.h>

#include "outside/xls/xls.h"
#include "xlrd_oracle.h"
#include "xls_test_support.h"
#include "tests/outside/sheet/sample_workbooks.h"
#include "tests/support/checkers.h"

namespace sheet_test {
// Writes model workbooks to the scratch directory with xls::write_workbook, has an outside program
// read the file, and compares its result with the model. For xlrd the result comes back as a
// parsed dump: the parameterized test compares a whole sample, the palette test only fill colours.
// For LibreOffice it is a CSV, compared as one string. Each test skips itself when its program is
// not installed.
void PrintTo(const Sample& s, std::ostream* os) { *os << s.name; }
}  // namespace sheet_test

namespace {

using namespace xls_test;

class XlrdReadsOurFile : public testing::TestWithParam<sheet_test::Sample> {};

TEST_P(XlrdReadsOurFile, WithTheSameValuesAndFormats) {
    if (test_support::python_missing("xlrd")) GTEST_SKIP() << "python3-xlrd is not installed";
    sheet::Workbook wb = GetParam().make();
    auto file = scratch_dir() / (GetParam().name + ".xls");
    write_file(file, xls::write_workbook(wb));
    expect_matches_xlrd(wb, xlrd_dump(file, true), true);
}

// The sample's name becomes the end of the test's name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Xls, XlrdReadsOurFile, testing::ValuesIn(sheet_test::samples()),
                         [](const auto& info) { return info.param.name; });

TEST(XlrdReadsOurFile, PaletteHoldsTheSystemColoursExactly) {
    if (test_support::python_missing("xlrd")) GTEST_SKIP() << "python3-xlrd is not installed";
    auto wb = sheet_test::sample("styles").make();  // every fill colour the print tables use
    auto file = scratch_dir() / "palette.xls";
    write_file(file, xls::write_workbook(wb));
    auto dump = xlrd_dump(file, true);
    ASSERT_EQ(dump.error, "");
    std::vector<std::string> fills;
    // The dump's sheets count from 0, its cells from row 1, column 1. The error check above has to
    // come first, and at() throws if a cell has no style in the dump.
    for (int r = 1; r <= 5; ++r) fills.push_back(dump.sheets[0].styles.at({r, 1}).fill_rgb);
    EXPECT_EQ(fills, (std::vector<std::string>{"ADD8E6", "FFA500", "FF9900", "C8C8C8", "CCCCCC"}));
}

// LibreOffice's own CSV of our file: the values a person sees in a third program.
TEST(LibreOfficeReadsOurFile, WithTheSameValues) {
    if (test_support::program_missing("soffice")) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    auto wb = sheet::Workbook::with_one_sheet("盘点");
    auto& s = wb.sheet(1);
    sheet::Style text;
    text.number_format = "@";
    s.set_value(1, 1, std::string("商品名称"));
    s.set_value(1, 2, std::string("6901234567890"));
    s.set_style(1, 2, text);
    s.set_value(1, 3, std::string("00123"));
    s.set_style(1, 3, text);
    s.set_value(2, 1, -12.5);
    s.set_value(2, 2, 6901234567890.0);
    s.set_value(2, 4, 0.25);
    // 9000 characters exceed the 8,224 bytes a record may hold, so this string also tests text
    // continued over records.
    s.set_value(3, 1, std::string(9000, 'k'));
    s.merge({4, 1, 4, 3});
    s.set_value(4, 1, std::string("合并"));
    auto dir = scratch_dir() / "lo";
    std::filesystem::create_directories(dir);
    write_file(dir / "ours.xls", xls::write_workbook(wb));
    // soffice writes ours.csv into the current directory, hence the cd. The separate profile keeps
    // the run apart from the user's settings and from a LibreOffice that is already open.
    ASSERT_EQ(run_command("cd " + quoted(dir) + " && soffice -env:UserInstallation=file://" + dir.string() +
                          "/profile --headless --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1' ours.xls >/dev/null 2>&1")
                  .status,
              0);
    // Column D, used only by 0.25 in row 2, makes every row four fields wide: row 1 ends in an
    // empty field, and the merged row 4 gives its text and three empty ones.
    std::string csv = read_file(dir / "ours.csv");
    // Text cells come quoted, numbers not: the 13-digit code and "00123" stay text.
    std::string expected = "\"商品名称\",\"6901234567890\",\"00123\",\n-12.5,6901234567890,,0.25\n\"" +
                           std::string(9000, 'k') + "\",,,\n\"合并\",,,\n";
    // EXPECT_TRUE with the first 200 bytes keeps a failure from printing the 9000-character cell.
    EXPECT_TRUE(csv == expected) << csv.substr(0, 200);
}

}  // namespace
