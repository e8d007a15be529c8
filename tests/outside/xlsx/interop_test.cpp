// Other programs read our files, and we read theirs: openpyxl, LibreOffice and Gnumeric.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "outside/xlsx/xlsx.h"
#include "tests/outside/sheet/sample_workbooks.h"
#include "tests/support/test_files.h"
#include "tests/support/checkers.h"
#include "tests/support/commands.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace sheet;
namespace fs = std::filesystem;

using test_support::quoted;
using test_support::run_command;

fs::path scratch(const std::string& name) {
    // The folder is created once per process and shared by the tests here; its name on disk is not
    // fixed, so paths must come from this function.
    static const test_support::TempFolder folder("stocktake-xlsx-interop");
    return folder.path() / name;
}

// openpyxl_dump.py's facts: "kind where" -> the rest of the line.
std::map<std::string, std::string> openpyxl_facts(const fs::path& file) {
    // The script's path is relative, so the tests must run from the top of the source tree.
    std::istringstream lines(run_command(test_support::kPython + " tests/outside/xlsx/openpyxl_dump.py " + quoted(file)).out);
    std::map<std::string, std::string> facts;
    for (std::string line; std::getline(lines, line);) {
        // Only the first two spaces split the line, so values may contain spaces: "merge 复查表
        // A1:J1" is stored as "merge 复查表" with "A1:J1". With no second space, the whole line is
        // the key and the value is empty.
        std::size_t a = line.find(' ');
        std::size_t b = line.find(' ', a + 1);
        facts[line.substr(0, b)] = b == std::string::npos ? "" : line.substr(b + 1);
    }
    return facts;
}

// Looking up a missing fact with [] gives an empty string, so a fact that openpyxl did not report
// fails its comparison instead of stopping the test.
TEST(OpenpyxlReadsOurFiles, ValuesMergesFontsFillsBordersWidthsFormatsAndPage) {
    if (test_support::python_missing("openpyxl")) GTEST_SKIP() << "python3-openpyxl is not installed";
    fs::path file = scratch("print_table.xlsx");
    test_support::write_file(file.string(), xlsx::write_workbook(sheet_test::print_table()));
    auto f = openpyxl_facts(file);
    // Cell facts are keyed by sheet name, "!" and cell, whereas facts about the whole sheet use
    // the name alone.
    const std::string s = "复查表!";
    EXPECT_EQ(f["cell " + s + "A1"], "s 星河机场店 2024-03-05 21:30 生成盘点表（初盘）复查表");
    // The leading letter is the type openpyxl found: s for a string, n for a number. Barcodes must
    // stay strings, or the zeros in front of 0012345 would be lost.
    EXPECT_EQ(f["cell " + s + "B3"], "s 0012345");
    EXPECT_EQ(f["cell " + s + "B4"], "s 6901234567890");
    EXPECT_EQ(f["cell " + s + "A4"], "n 2");
    EXPECT_EQ(f["cell " + s + "F4"], "n 9");
    EXPECT_EQ(f["cell " + s + "G4"], "n 2.35");
    EXPECT_EQ(f["cell " + s + "I3"], "n -3");
    EXPECT_EQ(f["cell " + s + "I5"], "n -6");
    EXPECT_EQ(f["cell " + s + "I6"], "n -7.5");
    // Absence is tested with count, because [] would insert the key and could not tell a missing
    // fact from an empty one.
    EXPECT_EQ(f.count("cell " + s + "J8"), 0u);
    EXPECT_EQ(f["merge 复查表"], "A1:J1");
    EXPECT_EQ(f["font " + s + "A1"], "name=宋体 size=16.0 bold=1 italic=0");
    EXPECT_EQ(f["font " + s + "C5"], "name=宋体 size=12.0 bold=0 italic=0");
    EXPECT_EQ(f["fill " + s + "A1"], "FFCCCCCC");
    EXPECT_EQ(f["fill " + s + "A2"], "FFFFA500");
    EXPECT_EQ(f["fill " + s + "A3"], "FFADD8E6");
    EXPECT_EQ(f["fill " + s + "I4"], "FFFFFF00");
    EXPECT_EQ(f.count("fill " + s + "A4"), 0u);
    EXPECT_EQ(f["border " + s + "C5"], "thin thin thin thin");
    EXPECT_EQ(f["align " + s + "C5"], "center center wrap=1");
    EXPECT_EQ(f["format " + s + "B5"], "@");
    EXPECT_EQ(f["format " + s + "H5"], "0.00");
    EXPECT_EQ(f["format " + s + "G5"], "General");
    // Excel's own widths for these characters of an 11-point Normal font (5 pixels of padding).
    EXPECT_EQ(f["width " + s + "A"], "5.7109");
    // The fraction is the padding, 5/7 of a character, rounded down to a 256th: 22 + 5/7 becomes
    // 5814/256, or 22.7109.
    EXPECT_EQ(f["width " + s + "E"], "22.7109");
    EXPECT_EQ(f["height " + s + "1"], "30");
    EXPECT_EQ(f["height " + s + "5"], "28.5");
    EXPECT_EQ(f["page 复查表"], "orientation=portrait paper=9 fitToWidth=1 fitToHeight=0 fitToPage=1 centered=1");
    EXPECT_EQ(f["margins 复查表"], "0.2 0.2 0.2 0.59 0.3 0.4");
    // openpyxl takes the font codes out of the sections; the raw footer is checked in package_rules_test.
    EXPECT_TRUE(f["footer 复查表"].starts_with("L=复查人: C=")) << f["footer 复查表"];
    // Only the two ends of the footer are compared; the centre section between them is left open.
    EXPECT_TRUE(f["footer 复查表"].ends_with(" R=日期:2024-03-05")) << f["footer 复查表"];
    EXPECT_EQ(f["titles 复查表"], "$1:$2");
    EXPECT_EQ(f["area 复查表"], "['$A$1:$J$12']");
    fs::remove_all(file.parent_path());
}

// What LibreOffice shows for a cell of our sample (its CSV export writes values as displayed).
std::string shown(const Sheet& s, int r, int c) {
    // Text is put between quotes unchanged, so the sample's texts must not contain a quote
    // themselves. Numbers in the "0.00" format appear as displayed, 2.5 as 2.50, and other values
    // take their form from text_of.
    const Value& v = s.value(r, c);
    if (is_text(v)) return "\"" + std::string(v.text()) + "\"";
    if (is_number(v) && s.style(r, c).number_format == "0.00") {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.2f", v.number());
        return buf;
    }
    return text_of(v);
}

TEST(LibreOfficeReadsOurFiles, CsvConversionShowsTheSameValues) {
    if (test_support::program_missing("soffice")) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    Workbook wb = sheet_test::print_table();
    fs::path file = scratch("print_table.xlsx");
    test_support::write_file(file.string(), xlsx::write_workbook(wb));
    fs::path dir = file.parent_path();
    // The profile is kept in the scratch folder, so the user's own LibreOffice settings and a
    // running instance stay out of the conversion. The codes 44 and 34 are the comma and the
    // double quote, which the expected text uses too. Output is discarded, so a missing or empty
    // CSV is the sign of failure.
    run_command("cd " + quoted(dir) + " && soffice -env:UserInstallation=file://" + dir.string() +
                "/profile --headless --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1' --outdir " +
                quoted(dir / "csv") + " print_table.xlsx >/dev/null 2>&1");
    std::string csv = test_support::read_file((dir / "csv" / "print_table.csv").string());
    ASSERT_FALSE(csv.empty()) << "LibreOffice did not convert the file";
    const Sheet& s = wb.sheet(1);
    std::string expected;
    for (int r = 1; r <= s.last_row(); ++r) {
        // Ten columns are written for each row, even when blank: the merged title row is its text
        // followed by nine commas.
        for (int c = 1; c <= 10; ++c) expected += (c > 1 ? "," : "") + shown(s, r, c);
        expected += "\n";
    }
    EXPECT_EQ(csv, expected);
    fs::remove_all(dir);
}

// Files other programs wrote (tests/outside/xlsx/fixtures/make_fixtures.py) read with their values
// and formats. Gnumeric drops the print titles and centring on export; LibreOffice and Gnumeric
// store the cached result of =1/0, openpyxl none.
struct Writer {
    // Selects the fixture, "gnumeric" giving gnumeric_made.xlsx, and also names the test case.
    const char* name;
    bool keeps_titles_and_centring;
    bool caches_formula_results;
};

class OtherWriters : public testing::TestWithParam<Writer> {};

// One set of expectations serves three writers, so a check added here must hold for each of the
// fixtures; differences between the programs go through the flags in Writer.
TEST_P(OtherWriters, ReadWithTheRightValuesAndFormats) {
    const Writer& w = GetParam();
    Workbook wb = xlsx::read_workbook(test_support::read_file("tests/outside/xlsx/fixtures/" + std::string(w.name) + "_made.xlsx"));
    ASSERT_EQ(wb.sheet_count(), 2);
    const Sheet& s = wb.sheet(1);
    EXPECT_EQ(s.name(), "预盘单");
    EXPECT_EQ(s.value(1, 1), Value(std::string("星河机场店 预盘单")));
    EXPECT_EQ(s.value(3, 2), Value(std::string("0012345")));
    EXPECT_EQ(s.value(4, 2), Value(std::string("6901234567890")));
    EXPECT_EQ(s.value(3, 3), Value(std::string("农夫山泉 550ml")));
    EXPECT_EQ(s.value(4, 4), Value(-3.0));
    EXPECT_EQ(s.value(4, 5), Value(-0.5));
    EXPECT_EQ(s.value(6, 4), Value(0.25));
    EXPECT_EQ(s.value(6, 5), Value(1234567.891));
    EXPECT_EQ(s.value(6, 3), Value(std::string("第一行\n第二行")));
    // Row 5 is a gap between filled rows; a reader that numbered rows by counting them would put
    // row 6's values here.
    EXPECT_TRUE(is_empty(s.value(5, 1)));
    EXPECT_EQ(s.merges(), (std::vector<CellRange>{{1, 1, 1, 5}}));

    const Style& title = s.style(1, 1);
    EXPECT_TRUE(title.font.bold);
    EXPECT_EQ(title.font.size, 16);
    EXPECT_EQ(title.fill, (Rgb{200, 200, 200}));
    EXPECT_EQ(title.halign, HAlign::Center);
    EXPECT_EQ(title.valign, VAlign::Center);
    EXPECT_EQ(s.style(2, 3).fill, (Rgb{255, 165, 0}));
    EXPECT_TRUE(s.style(2, 3).font.bold);
    EXPECT_EQ(s.style(3, 2).number_format, "@");
    EXPECT_EQ(s.style(4, 5).number_format, "0.00");
    EXPECT_EQ(s.style(4, 1).left.style, LineStyle::Thin);
    EXPECT_TRUE(s.style(6, 3).wrap);
    // openpyxl writes the width it is given (5, 15, 22) without Excel's padding.
    EXPECT_NEAR(s.column_width(1), 4.29, 0.01);
    // The model leaves out the 5/7 of a character that the file's width includes: 15 - 0.71 gives
    // 14.29, and 22 - 0.71 gives 21.29.
    EXPECT_NEAR(s.column_width(2), 14.29, 0.01);
    EXPECT_NEAR(s.column_width(3), 21.29, 0.01);
    EXPECT_TRUE(s.column_hidden(6));
    EXPECT_EQ(s.row_height(1), 30.0);

    const PageSetup& p = s.page_setup();
    EXPECT_EQ(p.orientation, Orientation::Landscape);
    EXPECT_EQ(p.paper_size, 9);
    EXPECT_TRUE(p.fit_to_page);
    EXPECT_EQ(p.fit_wide, 1);
    // Zero must survive as "any number of pages" down and not be replaced by 1.
    EXPECT_EQ(p.fit_tall, 0);
    EXPECT_NEAR(p.left, 0.2, 1e-9);
    EXPECT_NEAR(p.bottom, 0.59, 0.001);
    EXPECT_NEAR(p.footer, 0.4, 1e-9);
    EXPECT_EQ(p.footer_center, "第 &P 页");
    EXPECT_EQ(p.print_area, (CellRange{1, 1, 6, 5}));
    // For a writer that drops these settings nothing is checked, not even that they are absent.
    if (w.keeps_titles_and_centring) {
        EXPECT_EQ(p.print_title_rows, (RowSpan{1, 2}));
        EXPECT_TRUE(p.center_horizontally);
    }

    const Sheet& second = wb.sheet(2);
    EXPECT_EQ(second.value(2, 2), Value(true));
    // The formula is not calculated when read: the cell holds the result stored in the file, here
    // a division error, and is empty when the writer stored none.
    EXPECT_EQ(second.value(3, 3), w.caches_formula_results ? Value(ErrorCode::Div0) : Value());
}

INSTANTIATE_TEST_SUITE_P(Xlsx, OtherWriters,
                         testing::Values(Writer{"openpyxl", true, false}, Writer{"libreoffice", true, true},
                                         Writer{"gnumeric", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
