// The print-table finishing shared by buttons 4, 5 and 6: the layout of each table's parameter set
// on a small sheet, the highlight rule, the save and the print question both ways.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "outside/xls/xls.h"
#include "steps/common/print_table.h"
#include "tests/steps/common/temp_workspace.h"

namespace {

using ::testing::ElementsAre;
using sheet::Rgb;
using steps::打印表参数;

// kBand is the fill expected on banded rows and kYellow the fill expected where the highlight
// column holds a negative number.
constexpr Rgb kBand{173, 216, 230}, kYellow{255, 255, 0}, kGrey{204, 204, 204};

// A frozen time makes the title, the footer date and the printout's time exact strings. The 30
// seconds appear in none of the expected texts.
steps::Clock fixed_clock() {
    return [] { return steps::LocalTime{2024, 3, 5, 9, 7, 30}; };
}

// A header row over columns A..last_col and item rows whose highlight column holds `highlights`
// (one per item row, from row 2), every item cell filled green beforehand so that clearing shows.
sheet::Workbook table(int last_col, int highlight_col, const std::vector<sheet::Value>& highlights) {
    // The sheet is built without a title: headers in row 1, items from row 2. The layout puts the
    // title above them, so what is written here at row r is looked for at row r + 1 after a
    // layout.
    sheet::Workbook wb = sheet::Workbook::with_one_sheet();
    sheet::Sheet& s = wb.sheet(1);
    for (int c = 1; c <= last_col; ++c) s.set_value(1, c, "列" + std::to_string(c));
    sheet::Style green;
    green.fill = Rgb{0, 128, 0};
    for (int i = 0; i < int(highlights.size()); ++i) {
        for (int c = 1; c <= last_col; ++c) {
            // Each cell first gets the item's number, then column 4 and the highlight column are
            // overwritten below. For the second item (i = 1) that means 2 in row 3, with 货号1 in
            // column 4.
            s.set_value(i + 2, c, double(i + 1));
            s.set_style(i + 2, c, green);
        }
        s.set_value(i + 2, 4, "货号" + std::to_string(i));
        // Written last, so that an empty value in `highlights` replaces the number put there by
        // the loop and leaves a real gap.
        s.set_value(i + 2, highlight_col, highlights[i]);
    }
    return wb;
}

// One table under test. last_col and highlight_col shape the sheet that table() builds, so they
// must agree with the parameter set that `params` points to; a wrong highlight_col would put the
// test values where the rule does not look.
struct Case {
    const char* name;
    const 打印表参数* params;
    int last_col;
    int highlight_col;
};

const Case kCases[] = {
    {"button4", &steps::kInitialRecheckTable, 12, 9},
    {"button5", &steps::kRecountDifferenceTable, 13, 10},
    {"button6", &steps::kSelfCheckTable, 11, 8},
};

// Runs the same layout checks for each parameter set. A test calls lay_out() or builds its own
// `wb` first, then reads the finished sheet, using the parameter set itself for the values that
// differ between tables.
class PrintTableLayout : public ::testing::TestWithParam<Case> {
protected:
    // Item rows 3..8 after the title row: highlights -2 (odd), 0 (even), empty (odd), "abc" (even),
    // "abc" (odd), 5 (even).
    void lay_out() {
        const Case& c = GetParam();
        wb = table(c.last_col, c.highlight_col,
                   {sheet::Value(-2.0), sheet::Value(0.0), sheet::Value(), sheet::Value("abc"), sheet::Value("abc"),
                    sheet::Value(5.0)});
        // The last row is searched in column 1, which is filled in every item row. The empty
        // highlight in the third item therefore does not cut the table short.
        steps::打印表排版(w.env(fixed_clock()), wb.sheet(1), *c.params,
                          [](const sheet::Sheet& s) { return s.last_row_in(1); });
    }
    // An empty result means that the cell has no fill at all, which differs from a cell still
    // carrying the green that table() gave it.
    std::optional<Rgb> fill(int r, int c) const { return wb.sheet(1).style(r, c).fill; }

    step_test::TempWorkspace w;
    sheet::Workbook wb;
};

TEST_P(PrintTableLayout, TitleHeaderAndPageSetup) {
    lay_out();
    const Case& c = GetParam();
    const 打印表参数& p = *c.params;
    const sheet::Sheet& s = wb.sheet(1);
    // ElementsAre asks for exactly one merged range, so a second merge elsewhere on the sheet
    // would fail too.
    EXPECT_THAT(s.merges(), ElementsAre(sheet::CellRange{1, 1, 1, c.last_col}));
    EXPECT_EQ(s.value(1, 1), sheet::Value(std::string("星河机场店 2024-03-05 09:07") + p.title_suffix));
    const sheet::Style& title = s.style(1, 1);
    EXPECT_TRUE(title.font.bold);
    EXPECT_EQ(title.font.size, p.title_font_size);
    EXPECT_EQ(title.halign, sheet::HAlign::Center);
    EXPECT_EQ(title.valign, sheet::VAlign::Center);
    EXPECT_EQ(title.fill, p.title_fill);
    // Compares two truths: the title has a top border exactly when the parameter set asks for one.
    EXPECT_EQ(title.top.style != sheet::LineStyle::None, p.border_title_row);
    // The title is readable whether its height is set or fitted.
    EXPECT_GE(s.row_height(1).value_or(0), p.title_font_size * 1.2);
    // The bound above holds for every table; the exact height is asked only of a parameter set
    // that carries one. value_or(0) above makes a row without any height fail.
    if (p.title_row_height) {
        EXPECT_EQ(s.row_height(1), 30.0);
    }

    // The first header now stands in row 2, which shows that the title was inserted above the
    // table and did not overwrite it.
    EXPECT_EQ(s.value(2, 1), sheet::Value("列1"));
    for (int col = 1; col <= c.last_col; ++col) {
        const sheet::Style& h = s.style(2, col);
        EXPECT_TRUE(h.font.bold) << col;
        EXPECT_EQ(h.fill, p.header_fill) << col;
        EXPECT_EQ(h.font.name, "宋体");
        EXPECT_EQ(h.font.size, 12);
        EXPECT_TRUE(h.wrap);
        EXPECT_EQ(h.left.style, sheet::LineStyle::Thin);
    }
    // Row 8 is the last of the six item rows, so this corner cell shows that the item style
    // reaches the far end of the table in both directions.
    const sheet::Style& item = s.style(8, c.last_col);
    EXPECT_EQ(item.font.size, 12);
    EXPECT_FALSE(item.font.bold);
    EXPECT_EQ(item.halign, sheet::HAlign::Center);
    EXPECT_EQ(item.valign, sheet::VAlign::Center);
    EXPECT_TRUE(item.wrap);
    EXPECT_EQ(item.bottom.style, sheet::LineStyle::Thin);

    // `widths` counts from 0 and sheet columns from 1, hence the shift by one.
    for (std::size_t i = 0; i < p.widths.size(); ++i) EXPECT_EQ(s.column_width(int(i) + 1), p.widths[i]);
    EXPECT_EQ(s.style(3, 7).number_format, "General");
    // Column 6 gets two decimals only where the parameter set names it as the amount column.
    // Column 7 just above stays General in every table.
    EXPECT_EQ(s.style(3, 6).number_format, p.amount_col == 6 ? "0.00" : "General");
    EXPECT_TRUE(s.row_height(3).has_value());  // fitted

    const sheet::PageSetup& ps = s.page_setup();
    // The title and the header row are repeated on each printed page.
    EXPECT_EQ(ps.print_title_rows, (sheet::RowSpan{1, 2}));
    EXPECT_EQ(ps.footer_left, "&\"宋体,常规\"复查人:");
    // In Excel's footer codes &P is the page number, &N the page count, and &"name,style" switches
    // the font for the text after it. The spaces around &P are part of the expected string.
    EXPECT_EQ(ps.footer_center, "&\"宋体,常规\"第&\"Arial,常规\" &P &\"宋体,常规\"页共&\"Arial,常规\"&N&\"宋体,常规\"页");
    EXPECT_EQ(ps.footer_right, "&\"宋体,常规\"日期:2024-03-05");
    EXPECT_TRUE(ps.header_left.empty() && ps.header_center.empty() && ps.header_right.empty());
    EXPECT_EQ(ps.orientation, sheet::Orientation::Portrait);
    EXPECT_EQ(ps.paper_size, 9);
    EXPECT_TRUE(ps.fit_to_page);
    // One page wide, with 0 leaving the number of pages in height open, so a long table runs on
    // over more pages and is not squeezed onto one.
    EXPECT_EQ(ps.fit_wide, 1);
    EXPECT_EQ(ps.fit_tall, 0);
    EXPECT_EQ(ps.left, 0.2);
    EXPECT_EQ(ps.right, 0.2);
    EXPECT_EQ(ps.top, 0.2);
    EXPECT_EQ(ps.bottom, 0.59);
    EXPECT_EQ(ps.footer, 0.4);
    EXPECT_TRUE(ps.center_horizontally);
    // A print_area_last_col of 0 means that no print area is set. Otherwise the area runs from the
    // title to row 8, the last item row.
    if (p.print_area_last_col)
        EXPECT_EQ(ps.print_area, (sheet::CellRange{1, 1, 8, p.print_area_last_col}));
    else
        EXPECT_FALSE(ps.print_area.has_value());
}

TEST_P(PrintTableLayout, BandsAndTheNegativeHighlight) {
    lay_out();
    const Case& c = GetParam();
    const bool clears = c.params->clear_even_rows;
    // What an even row shows away from the highlight column: nothing when the parameter set clears
    // even rows, else the green from before the layout.
    const std::optional<Rgb> even = clears ? std::nullopt : std::optional<Rgb>(Rgb{0, 128, 0});
    // A named empty optional gives both arms of the conditionals below the same type.
    const std::optional<Rgb> none;
    // The banded columns, away from the highlight column.
    EXPECT_EQ(fill(3, 1), kBand);
    EXPECT_EQ(fill(4, 1), even);
    // Row 5 is odd, so the band must still be there in the last banded column.
    EXPECT_EQ(fill(5, c.params->banded_last_col), kBand);
    // The highlight column, rows 3..8: -2, 0, empty, "abc", "abc", 5.
    const int h = c.highlight_col;
    EXPECT_EQ(fill(3, h), kYellow);                      // a negative beats the band
    EXPECT_EQ(fill(4, h), clears ? none : even);         // 0 on an even row
    EXPECT_EQ(fill(5, h), clears ? none : kBand);        // empty reads as 0: a gap in the band
    EXPECT_EQ(fill(6, h), even);                         // a text that is no number is left alone
    EXPECT_EQ(fill(7, h), kBand);
    EXPECT_EQ(fill(8, h), clears ? none : even);
}

// Codes stored as numbers show every digit in every program: the text of their digits, which
// wraps in the narrow code column, where a number shows 1.23457E+12 or ####.
TEST_P(PrintTableLayout, ItemCodesStoredAsNumbersBecomeTheirDigits) {
    const Case& c = GetParam();
    // Three items with harmless positive highlights. The codes in rows 2 and 3 are replaced by
    // numbers below, while the third keeps its text.
    wb = table(c.last_col, c.highlight_col, {sheet::Value(1.0), sheet::Value(2.0), sheet::Value(3.0)});
    sheet::Sheet& s = wb.sheet(1);
    s.set_value(2, 4, 6901234567892.0);
    s.set_value(3, 4, 1234567890123456.0);  // past 15 digits, Excel keeps 15 and zeros
    steps::打印表排版(w.env(fixed_clock()), s, *c.params, [](const sheet::Sheet& sh) { return sh.last_row_in(1); });
    // Rows 2 and 3 have moved to 3 and 4 under the title. All 13 digits of the first code must
    // survive; the second has 16 digits, so its final 6 is rounded away and a 0 takes its place.
    EXPECT_EQ(s.value(3, 4), sheet::Value("6901234567892"));
    EXPECT_EQ(s.value(4, 4), sheet::Value("1234567890123460"));
    EXPECT_EQ(s.value(5, 4), sheet::Value("货号2")) << "a text code stays";
    // Column 5 of the first item still holds the number 1, so the change to text is not applied to
    // every number in the row.
    EXPECT_EQ(s.value(3, 5), sheet::Value(1.0)) << "only the code column";
}

// The case name becomes the end of the test name, so it must be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Tables, PrintTableLayout, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrintTableLayoutEdges, HeaderOnlyTableGetsNoBandsAndTheFullPageSetup) {
    step_test::TempWorkspace w{"店 2024-03-05 盘点", "店"};
    // No highlights means no item rows: the sheet holds only its header when the layout starts.
    sheet::Workbook wb = table(13, 10, {});
    steps::打印表排版(w.env(fixed_clock()), wb.sheet(1), steps::kRecountDifferenceTable,
                      [](const sheet::Sheet& s) { return s.last_row_in(1); });
    const sheet::Sheet& s = wb.sheet(1);
    // The area ends at row 2, the title and the header, and is still set although there is nothing
    // to band.
    EXPECT_EQ(s.page_setup().print_area, (sheet::CellRange{1, 1, 2, 13}));
    EXPECT_FALSE(s.style(3, 1).fill.has_value());
    EXPECT_EQ(s.style(2, 1).fill, (Rgb{255, 165, 0}));
    // Column 13 is the last cell under the merged title, so the border is set on the cells of the
    // merge to its end and not just on its first cell.
    EXPECT_EQ(s.style(1, 13).top.style, sheet::LineStyle::Thin);
}

TEST(PrintTableLayoutEdges, ButtonFourTakesItsLastColumnFromTheHeaderRow) {
    step_test::TempWorkspace w{"店 2024-03-05 盘点", "店"};
    // Two columns wider than the 12 of this table's entry in kCases, so a last column fixed at 12
    // would fail the merge and header checks below.
    sheet::Workbook wb = table(14, 9, {sheet::Value(1.0)});
    steps::打印表排版(w.env(fixed_clock()), wb.sheet(1), steps::kInitialRecheckTable,
                      [](const sheet::Sheet& s) { return s.last_row_in(1); });
    EXPECT_THAT(wb.sheet(1).merges(), ElementsAre(sheet::CellRange{1, 1, 1, 14}));
    EXPECT_EQ(wb.sheet(1).style(2, 14).fill, (Rgb{255, 165, 0}));
    // Row 3 is an odd item row, yet column 13 keeps its earlier green because the band ends at
    // column 12.
    EXPECT_EQ(wb.sheet(1).style(3, 13).fill, (Rgb{0, 128, 0})) << "bands stop at L";
}

// The save and the question, through the scripted operator and printer.
class SaveAndAsk : public ::testing::TestWithParam<Case> {
protected:
    // The answer must be queued before the call, since the question is asked inside it. No layout
    // runs here, so the saved sheet still has its first item in row 2.
    steps::PrintChoice run(const std::string& answer) {
        w.op().add_answer(answer);
        // The workbook is kept in the fixture, so a test can still compare the sheet's address
        // while a printer callback runs.
        wb = table(GetParam().last_col, GetParam().highlight_col, {sheet::Value(1.0)});
        return steps::保存并询问打印(w.env(fixed_clock()), wb, wb.sheet(1), *GetParam().params);
    }
    std::string path() const { return w.root() + "\\处理结果\\" + GetParam().params->output_name; }
    // Opens and previews are reduced to a word and the event's text; the other kinds use the
    // shared description. The order of events is kept, because the tests compare the whole list.
    std::vector<std::string> events() {
        std::vector<std::string> lines;
        for (const auto& e : w.op().events()) {
            using K = steps::Event::Kind;
            if (e.kind == K::Open) lines.push_back("open " + e.text);
            else if (e.kind == K::Preview) lines.push_back("preview " + e.text);
            else lines.push_back(step_test::describe(e));
        }
        return lines;
    }
    // The wording differs from table to table. Button 4 also names the item-code file, and the
    // last return serves button 6.
    std::string question() {
        const std::string& root = w.root();
        const std::string name = GetParam().name;
        if (name == "button4")
            return "处理完成！文件已保存至：\r\n" + path() + "\r\n\r\n货号已导出至：\r\n" + root +
                   "\\处理结果\\2、复盘单导入做单货号.txt\r\n\r\n是否立即打印？";
        if (name == "button5") return "复盘差异处理完成！文件已保存至：\r\n" + path() + "\r\n\r\n是否立即打印？";
        return "处理完成！\r\n文件已保存至：\r\n" + path() + "\r\n\r\n是否立即打印？";
    }
    // Only parameter sets with `preview` show the sheet before asking, so for the others the
    // question is the first event.
    std::vector<std::string> shown_before_question() const {
        if (GetParam().params->preview) return {"preview " + path()};
        return {};
    }

    step_test::TempWorkspace w;
    sheet::Workbook wb;
};

TEST_P(SaveAndAsk, YesPrintsTheSavedTable) {
    // The older content is no workbook, so reading the file back at the end works only if the save
    // replaced it.
    w.put(path(), "an older table");
    EXPECT_EQ(run("yes"), steps::PrintChoice::Printed);
    std::vector<std::string> expected = shown_before_question();
    expected.push_back("message 32 [完成] " + question());
    expected.push_back("message 64 [打印] 打印任务已发送！");
    EXPECT_EQ(events(), expected);
    EXPECT_THAT(w.printer().printed, ElementsAre(path()));
    EXPECT_EQ(xls::read_workbook(w.fs().read_bytes(path())).sheet(1).value(2, 1), sheet::Value(1.0));
}

TEST_P(SaveAndAsk, NoHandsTheFileToThePerson) {
    EXPECT_EQ(run("no"), steps::PrintChoice::HandedOver);
    std::vector<std::string> expected = shown_before_question();
    expected.push_back("message 32 [完成] " + question());
    expected.push_back("open " + path());
    expected.push_back("message 64 [完成] 文件已打开，请手动操作。");
    EXPECT_EQ(events(), expected);
    // Handing the file over must not print it as well.
    EXPECT_TRUE(w.printer().printed.empty());
    EXPECT_TRUE(w.fs().file_exists(path()));
}

TEST_P(SaveAndAsk, NoPrinterIsAFailureAndTheSavedTableStays) {
    // The printer is missing only when printing starts, after the save and the question. That
    // order is why the file must exist below.
    w.printer().available = false;
    try {
        run("yes");
        // Reached only when run() returns normally; without this line a missing exception would
        // pass unnoticed.
        ADD_FAILURE() << "no printer must fail";
    } catch (const print::PrintFailure& e) {
        EXPECT_EQ(e.number(), print::kNoPrinter);
    }
    EXPECT_TRUE(w.fs().file_exists(path()));
    // The question must be the last event, so the message that the print job was sent cannot have
    // followed it.
    EXPECT_NE(events().back().find("是否立即打印？"), std::string::npos) << "no success message after the failure";
}

// The preview and the printout get the sheet just saved, its file and the step's time (not the
// machine's), so that both lay out the same pages as the saved table prints.
TEST_P(SaveAndAsk, PreviewAndPrintoutGetTheSavedSheetAtTheStepsTime) {
    std::vector<std::string> handed;
    auto seen = [&](const std::string& what, const print::Printout& p) {
        // Compares addresses and not contents: the printer must be given the very sheet that was
        // saved, not a copy.
        EXPECT_EQ(&p.sheet, &wb.sheet(1));
        handed.push_back(what + " " + p.file + " " + print::date_field(p.printed) + " " + print::time_field(p.printed));
    };
    w.printer().on_preview = [&](const print::Printout& p) { seen("preview", p); };
    w.printer().on_print = [&](const print::Printout& p, int) { seen("print", p); };
    run("yes");
    // The print fields write the date and hour without leading zeros, 2024/3/5 9:07, unlike the
    // title's 2024-03-05 09:07.
    const std::string at = " " + path() + " 2024/3/5 9:07";
    std::vector<std::string> expected;
    if (GetParam().params->preview) expected.push_back("preview" + at);
    expected.push_back("print" + at);
    EXPECT_EQ(handed, expected);
}

INSTANTIATE_TEST_SUITE_P(Tables, SaveAndAsk, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveAndAskFailure, ARefusedSaveKeepsTheOlderTable) {
    step_test::TempWorkspace w{"店 2024-03-05 盘点", "店"};
    sheet::Workbook wb = table(13, 10, {sheet::Value(1.0)});
    // A sheet too wide for .xls: the writer refuses it before anything reaches the disk.
    wb.sheet(1).set_value(1, 300, "too far");
    const std::string path = w.root() + "\\处理结果\\3、店铺复盘后与初盘有差异-异常打印表.xls";
    // This is the path that the parameter set saves to, so a save that cleared the target before
    // writing would lose these bytes.
    w.put(path, "an older table");
    EXPECT_ANY_THROW(steps::保存并询问打印(w.env(fixed_clock()), wb, wb.sheet(1), steps::kRecountDifferenceTable));
    EXPECT_EQ(w.fs().read_bytes(path), "an older table");
    // The failure comes before any preview, question or message, so the operator is never told
    // that the file was saved.
    EXPECT_TRUE(w.op().events().empty());
}

}  // namespace
