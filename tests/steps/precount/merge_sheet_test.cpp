// Collecting: what lands in the merge sheet 合并数据 from the exports, in which order and format.
#include <gtest/gtest.h>

#include "precount_store.h"
#include "steps/precount/collect.h"

namespace precount_test {
namespace {

using steps::precount::merge_precount_sheets;

// Reads from row 2 down to the sheet's last used row, so the header is left out and an empty cell
// between rows still takes its place. Comparing the whole vector therefore checks the number of
// merged rows as well as their order.
std::vector<Value> column(const sheet::Sheet& s, int c) {
    std::vector<Value> values;
    for (int r = 2; r <= s.last_row(); ++r) values.push_back(s.value(r, c));
    return values;
}

TEST(MergeSheet, HoldsTheRowsOfAllExportsInListOrderUnderTheFirstHeader) {
    Store store;
    sheet::Workbook first = precount_export({item(1, T("A1"), "甲", 1), item(2, T("A2"), "乙", 1), item(3, T("A3"), "丙", 1)});
    // Differs from the bold-on-grey header that precount_export gives 2.xls, so a red italic
    // header in the result can only have come from the first export.
    sheet::Style red_header;
    red_header.font.italic = true;
    red_header.fill = sheet::Rgb{255, 0, 0};
    for (int c = 1; c <= 9; ++c) first.sheet(1).set_style(1, c, red_header);
    first.sheet(1).set_value(1, 3, std::string("名称"));  // header texts are not read
    store.put_export("1.xls", first);
    store.put_export("2.xls", precount_export({item(1, T("B1"), "丁", 1), item(2, T("B2"), "戊", 1)}));

    auto merged = merge_precount_sheets(store.env(), kFolder, {"1.xls", "2.xls"});
    ASSERT_TRUE(merged);
    const sheet::Sheet& m = merged->sheet(1);
    EXPECT_EQ(m.name(), "合并数据");
    const char* headers[] = {"行号", "货号", "品名", "规格", "单位", "初盘数量", "复盘数量", "财务抽盘", "初复盘差异"};
    for (int c = 1; c <= 9; ++c) {
        // C1 of 1.xls says 名称, yet 品名 is expected: the texts are fixed, and only the formats come
        // from the export.
        EXPECT_EQ(m.value(1, c), T(headers[c - 1]));
        EXPECT_EQ(m.style(1, c).fill, (sheet::Rgb{255, 0, 0}));
        EXPECT_TRUE(m.style(1, c).font.italic);
    }
    EXPECT_EQ(column(m, 2), (std::vector<Value>{T("A1"), T("A2"), T("A3"), T("B1"), T("B2")}));
    // The line numbers start again at 1 with the second export; merging does not renumber.
    EXPECT_EQ(column(m, 1), (std::vector<Value>{N(1), N(2), N(3), N(1), N(2)}));
    // A merge that finds and reads all its files tells the operator nothing.
    EXPECT_TRUE(store.op().events().empty());
}

TEST(MergeSheet, SkipsBlankRowsAndStopsAtTheLastLineNumber) {
    Store store;
    std::vector<Row> rows;
    // Item i is rows[i - 1] and lands on export row i + 1, because the header takes row 1. C1 to
    // C14 therefore fill rows 2 to 15.
    for (int i = 1; i <= 14; ++i) rows.push_back(item(i, T(("C" + std::to_string(i)).c_str()), "水", 1));
    // The text in J does not count as content, so the row is dropped although one of its cells is
    // filled.
    rows[1] = Row{T("  "), E, T(" "), E, E, E, E, E, E, T("beyond I")};  // export row 3: blanks in A to I
    rows[4][0] = E;                                                        // row 6: no line number, still read
    // Adds empty rows at indexes 14 to 18, which are export rows 16 to 20; the last of them is
    // filled next.
    rows.resize(19);
    rows[18] = Row{E, T("C99"), T("水"), E, E, N(5)};  // row 20, below the last line number (row 15)
    store.put_export("a.xls", precount_export(rows));

    auto merged = merge_precount_sheets(store.env(), kFolder, {"a.xls"});
    ASSERT_TRUE(merged);
    const sheet::Sheet& m = merged->sheet(1);
    // Thirteen codes: C2 went with its blanked row, and C99 stands below the last line number.
    std::vector<Value> expected;
    for (int i = 1; i <= 14; ++i)
        if (i != 2) expected.push_back(T(("C" + std::to_string(i)).c_str()));
    EXPECT_EQ(column(m, 2), expected);
    EXPECT_TRUE(sheet::is_empty(m.value(5, 1)));  // C5 moved up to row 5, its empty line number with it
    EXPECT_EQ(m.last_col(), 9);
}

TEST(MergeSheet, CarriesItemCodesAsTrimmedTextAndOtherValuesAsExcelWrites) {
    Store store;
    store.put_export("a.xls", precount_export({
                                  Row{N(1), T("00123"), T("0012"), E, E, T("5")},
                                  Row{N(2), N(6901234567890), T("水"), E, E, N(2)},
                                  Row{N(3), T("  123  "), T("水"), E, E, T("三箱")},
                                  Row{N(4), T("abc"), T("水"), E, E, N(1.5)},
                              }));
    auto merged = merge_precount_sheets(store.env(), kFolder, {"a.xls"});
    ASSERT_TRUE(merged);
    const sheet::Sheet& m = merged->sheet(1);
    // Leading zeros stay, outer blanks go, and a numeric code becomes text with all 13 digits, not
    // in exponent form.
    EXPECT_EQ(column(m, 2), (std::vector<Value>{T("00123"), T("6901234567890"), T("123"), T("abc")}));
    // Starts at row 1 because the header cell of column B has the text format too.
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(m.style(r, 2).number_format, "@") << "row " << r;
    // Outside column B a number-like text becomes a number, as in a General cell.
    EXPECT_EQ(column(m, 3), (std::vector<Value>{N(12), T("水"), T("水"), T("水")}));
    EXPECT_EQ(column(m, 6), (std::vector<Value>{N(5), N(2), T("三箱"), N(1.5)}));
}

TEST(MergeSheet, PastesRowFormatsOntoRowsUpTo100Only) {
    Store store;
    std::vector<Row> rows;
    // 105 items fill rows 2 to 106, so the data reaches past row 100 and both sides of the limit
    // can be checked.
    for (int i = 1; i <= 105; ++i) rows.push_back(item(i, N(1000 + i), "水", 1));
    sheet::Workbook book = precount_export(rows);
    sheet::Style bold;
    bold.font.bold = true;
    bold.number_format = "0.00";
    for (int r = 2; r <= 106; ++r)
        for (int c = 1; c <= 9; ++c) book.sheet(1).set_style(r, c, bold);
    store.put_export("a.xls", book);

    auto merged = merge_precount_sheets(store.env(), kFolder, {"a.xls"});
    ASSERT_TRUE(merged);
    const sheet::Sheet& m = merged->sheet(1);
    EXPECT_TRUE(m.style(100, 6).font.bold);
    EXPECT_EQ(m.style(100, 6).number_format, "0.00");
    // In column B the text format wins over the pasted 0.00, while the rest of the pasted style,
    // here the bold, stays.
    EXPECT_EQ(m.style(100, 2).number_format, "@");
    EXPECT_TRUE(m.style(100, 2).font.bold);
    // Row 101 is the first beyond the limit: plain and General, although its source row was bold.
    EXPECT_FALSE(m.style(101, 6).font.bold);
    EXPECT_EQ(m.style(101, 6).number_format, "General");
    EXPECT_EQ(m.style(106, 2).number_format, "@");
    // Row 106 holds item 105, code 1000 + 105. Values go on past row 100, and column B stays text
    // there.
    EXPECT_EQ(m.value(106, 2), T("1105"));
}

TEST(MergeSheet, TakesTheHeaderFormatsOfAHeaderOnlyFirstExport) {
    Store store;
    // Has a header but no items. It still counts as the first export, so its green is used, and
    // the row from b.xls follows directly in row 2.
    sheet::Workbook empty = precount_export({});
    sheet::Style green;
    green.fill = sheet::Rgb{0, 255, 0};
    for (int c = 1; c <= 9; ++c) empty.sheet(1).set_style(1, c, green);
    store.put_export("a.xls", empty);
    store.put_export("b.xls", precount_export({item(1, T("100"), "水", 1)}));

    auto merged = merge_precount_sheets(store.env(), kFolder, {"a.xls", "b.xls"});
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->sheet(1).style(1, 1).fill, (sheet::Rgb{0, 255, 0}));
    EXPECT_EQ(merged->sheet(1).value(2, 2), T("100"));
}

TEST(MergeSheet, WarnsOfVanishedFilesAndMergesTheRest) {
    Store store;
    // a.xls is in the list passed below but is not stored, as if it had gone after the folder was
    // listed.
    store.put_export("b.xls", precount_export({item(1, T("100"), "水", 1)}));

    auto merged = merge_precount_sheets(store.env(), kFolder, {"a.xls", "b.xls"});
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->sheet(1).value(2, 2), T("100"));
    EXPECT_EQ(trace(store.op()), (std::vector<std::string>{"message 48 [] 文件不存在：" + kFolder + "a.xls"}));

    // Empties the record, so that the next trace shows the second call's messages alone.
    store.op().clear();
    auto none = merge_precount_sheets(store.env(), kFolder, {"gone.xls"});
    EXPECT_FALSE(none);  // a warning, not an error report: the step still completes
    EXPECT_EQ(trace(store.op()), (std::vector<std::string>{"message 48 [] 文件不存在：" + kFolder + "gone.xls",
                                                           "message 48 [] 没有找到可处理的文件！"}));
}

TEST(MergeSheet, NamesTheExportThatCannotBeRead) {
    // The contents are std::string because kTruncatedXls contains zero bytes, at which a plain C
    // string would end.
    const std::pair<const char*, std::string> damaged[] = {
        {"not a workbook", "PK\x03\x04 but nothing after"},
        {"empty file", ""},
        {"truncated compound file", kTruncatedXls},
    };
    for (const auto& [what, bytes] : damaged) {
        SCOPED_TRACE(what);
        // A new workspace for each case keeps one case's messages out of the next one's trace.
        Store store;
        // A readable export comes first, so the report has to name the file that failed and not
        // merely the first in the list.
        store.put_export("a.xls", precount_export({item(1, T("100"), "水", 1)}));
        store.put_bytes(kFolder + "b.xls", bytes);
        // The operator gets one message and the caller gets the exception; no partly merged sheet
        // is returned.
        EXPECT_THROW(merge_precount_sheets(store.env(), kFolder, {"a.xls", "b.xls"}), steps::StageReported);
        const auto lines = trace(store.op());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines[0].starts_with("message 16 [] 处理过程中出错：")) << lines[0];
        EXPECT_TRUE(lines[0].ends_with("\r\n文件名: b.xls")) << lines[0];
        // The bare prefix and suffix set the lower bound. A longer line proves that a cause stands
        // between them without fixing its wording.
        EXPECT_GT(lines[0].size(), std::string("message 16 [] 处理过程中出错：\r\n文件名: b.xls").size());
    }
}

}  // namespace
}  // namespace precount_test
