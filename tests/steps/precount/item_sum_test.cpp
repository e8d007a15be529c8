// Summing by item code: the folding rules and the pre-count total as buttons 4 and 5 read it.
#include <gtest/gtest.h>

#include "precount_store.h"
#include "steps/precount/item_sum.h"

namespace precount_test {
namespace {

using steps::precount::sum_by_item_code;

// A merge sheet as collecting leaves it: header, then the rows as given, column B as text.
sheet::Workbook merge_sheet(const std::vector<Row>& rows) {
    // The export helper already gives the header and column layout that summing expects, so only
    // the sheet name has to change.
    sheet::Workbook book = precount_export(rows);
    book.sheet(1).set_name("合并数据");
    return book;
}

Row q(Value line, Value code, Value f, Value g = E, const char* name = "水") {
    return {line, code, T(name), T("1L"), T("瓶"), f, g, E, E};
}

// A merge sheet and the total it must produce. The number of rows in total is also the expected
// number of item codes.
struct SumCase {
    const char* name;
    std::vector<Row> merge;
    std::vector<Row> total;  // rows 2 on: A to I as read back
};

TEST(ItemSum, FoldsRowsByExactTrimmedCodeInFirstOccurrenceOrder) {
    // Column A only decides where the data ends. In the case about the last line number, the
    // second row has no number but stands above the last one, so 1 + 10 = 11; the fourth row
    // stands below it and its 100 is ignored.
    const SumCase cases[] = {
        {"repeated code summed, order of first occurrence",
         {q(N(1), T("100"), N(3), N(1)), q(N(2), T("200"), N(1)), q(N(3), T("100"), N(5), N(2))},
         {{N(1), T("100"), T("水"), T("1L"), T("瓶"), N(8), N(3), N(0), N(0)},
          {N(2), T("200"), T("水"), T("1L"), T("瓶"), N(1), E, E, E}}},
        {"blanks around a code do not make another code",
         {q(N(1), T("123"), N(1)), q(N(2), T("  123  "), N(2))},
         {{N(1), T("123"), T("水"), T("1L"), T("瓶"), N(3), N(0), N(0), N(0)}}},
        {"letter case does",
         {q(N(1), T("abc"), N(1)), q(N(2), T("ABC"), N(2))},
         {{N(1), T("abc"), T("水"), T("1L"), T("瓶"), N(1), E, E, E},
          {N(2), T("ABC"), T("水"), T("1L"), T("瓶"), N(2), E, E, E}}},
        {"a row without a code counts nowhere",
         {q(N(1), E, N(9)), q(N(2), T("  "), N(9)), q(N(3), T("7"), N(1))},
         {{N(1), T("7"), T("水"), T("1L"), T("瓶"), N(1), E, E, E}}},
        {"name, specification and unit of the first row",
         {q(N(1), T("5"), N(1), E, "可乐"), {N(2), T("5"), T("雪碧"), T("2L"), T("箱"), N(1)}},
         {{N(1), T("5"), T("可乐"), T("1L"), T("瓶"), N(2), N(0), N(0), N(0)}}},
        {"an empty first quantity counts 0",
         {q(N(1), T("5"), E), q(N(2), T("5"), N(4))},
         {{N(1), T("5"), T("水"), T("1L"), T("瓶"), N(4), N(0), N(0), N(0)}}},
        {"a number-like kept text is added as a number; met once it stays text",
         {q(N(1), T("5"), T("5")), q(N(2), T("5"), N(2)), q(N(3), T("6"), T("5"))},
         {{N(1), T("5"), T("水"), T("1L"), T("瓶"), N(7), N(0), N(0), N(0)},
          {N(2), T("6"), T("水"), T("1L"), T("瓶"), T("5"), E, E, E}}},
        {"a later word adds 0",
         {q(N(1), T("5"), N(1), N(1)), q(N(2), T("5"), N(1), T("没数"))},
         {{N(1), T("5"), T("水"), T("1L"), T("瓶"), N(2), N(1), N(0), N(0)}}},
        {"rows below the last line number are not summed",
         {q(N(1), T("5"), N(1)), q(E, T("5"), N(10)), q(N(3), T("6"), N(1)), q(E, T("5"), N(100))},
         {{N(1), T("5"), T("水"), T("1L"), T("瓶"), N(11), N(0), N(0), N(0)},
          {N(2), T("6"), T("水"), T("1L"), T("瓶"), N(1), E, E, E}}},
        {"a 13-digit code and leading zeros stay text",
         {q(N(1), T("6901234567890"), N(1)), q(N(2), T("00123"), N(1))},
         {{N(1), T("6901234567890"), T("水"), T("1L"), T("瓶"), N(1), E, E, E},
          {N(2), T("00123"), T("水"), T("1L"), T("瓶"), N(1), E, E, E}}},
    };
    for (const SumCase& c : cases) {
        SCOPED_TRACE(c.name);
        Store store;
        sheet::Workbook merge = merge_sheet(c.merge);
        // The workbook is handed over by move, so merge must not be used after this call. The
        // result tests false when there was nothing to sum, hence the ASSERT before it is
        // dereferenced.
        auto items = sum_by_item_code(store.env(), std::move(merge), kOutput);
        ASSERT_TRUE(items);
        EXPECT_EQ(items->size(), c.total.size());
        // A successful sum is silent; announcing it is left to the button's handler.
        EXPECT_TRUE(store.op().events().empty());

        sheet::Workbook total = store.read_total();
        const sheet::Sheet& s = total.sheet(1);
        EXPECT_EQ(s.name(), "汇总结果");
        // The header takes row 1, so n codes end on row n + 1; a leftover row below them would
        // fail here.
        EXPECT_EQ(s.last_row(), int(c.total.size()) + 1);
        // Compares all nine columns, empty ones included, so a 0 written where the cell should be
        // empty is caught.
        for (std::size_t i = 0; i < c.total.size(); ++i)
            for (int col = 1; col <= 9; ++col)
                EXPECT_EQ(s.value(int(i) + 2, col), c.total[i][col - 1]) << "row " << i + 2 << " column " << col;
    }
}

// Fixes the layout of the total: header texts, column order and cell formats. The codes are one
// with leading zeros and one of 13 digits, the kinds that suffer when taken for numbers.
TEST(ItemSum, WritesTheTotalLayoutThatButtons4And5Read) {
    Store store;
    sheet::Workbook merge = merge_sheet({q(N(1), T("00123"), N(1)), q(N(2), T("6901234567890"), N(2))});
    ASSERT_TRUE(sum_by_item_code(store.env(), std::move(merge), kOutput));

    sheet::Workbook total = store.read_total();
    const sheet::Sheet& s = total.sheet(1);
    const char* headers[] = {"行号", "货号", "品名", "规格", "单位", "初盘数量", "复盘数量", "财务抽盘", "初复盘差异"};
    for (int c = 1; c <= 9; ++c) {
        EXPECT_EQ(s.value(1, c), T(headers[c - 1]));
        EXPECT_FALSE(s.style(1, c).font.bold);  // the total carries no header formats
    }
    for (int r = 2; r <= 3; ++r) {
        // "@" is the text format, which keeps a spreadsheet program from turning a code into a
        // number when the cell is edited; quantities stay General.
        EXPECT_EQ(s.style(r, 2).number_format, "@");
        EXPECT_EQ(s.style(r, 6).number_format, "General");
    }
    // Widths fitted: the 13-digit code needs more than the default column.
    EXPECT_GT(s.column_width(2), sheet::kDefaultColumnWidth);
}

// Summing without a result ends in one of two ways: a warning returns false, an error shows its
// box and then throws StageReported. In the error value case the second row's G is empty, so the
// kept value alone is enough for the mismatch.
TEST(ItemSum, WarnsOrReportsAndWritesNothing) {
    struct Case {
        const char* name;
        std::vector<Row> merge;
        std::string message;
    } cases[] = {
        {"no line number anywhere", {q(E, T("5"), N(1)), q(E, T("6"), N(1))}, "message 48 [] 没有找到需要合并的数据！"},
        {"a kept word, then a second row of the code",
         {q(N(1), T("5"), T("三箱")), q(N(2), T("5"), N(1))},
         "message 16 [] 汇总过程中出错：类型不匹配"},
        {"a kept error value, then a second row of the code",
         {q(N(1), T("5"), N(1), Value(sheet::ErrorCode::NA)), q(N(2), T("5"), N(1))},
         "message 16 [] 汇总过程中出错：类型不匹配"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store store;
        sheet::Workbook merge = merge_sheet(c.merge);
        // The driver ends red after an error report, and completes after a warning.
        bool reported = false;
        // Only StageReported is caught; another exception would escape and fail the test.
        try {
            EXPECT_FALSE(sum_by_item_code(store.env(), std::move(merge), kOutput));
        } catch (const steps::StageReported&) {
            reported = true;
        }
        // Ties the ending to the kind of box: an error that merely returned false, or a warning
        // that threw, fails here.
        EXPECT_EQ(reported, c.message.starts_with("message 16"));
        // Exactly one box in either case, so code that catches StageReported need not report the
        // error again.
        EXPECT_EQ(trace(store.op()), std::vector<std::string>{c.message});
        EXPECT_FALSE(store.total_exists());
    }
}

}  // namespace
}  // namespace precount_test
