// The shelf-number lookup on its own (both forms of a code, case, absent, empty, wildcards, the
// "合并后" sheet) and the shelf-number sort (kinds, collation, empties last, stability).
#include <gtest/gtest.h>

#include "outside/collation/collation.h"
#include "recheck_workspace.h"
#include "steps/recheck/shelf_lookup.h"
#include "steps/recheck/shelf_sort.h"

namespace recheck_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// A report sheet with the codes in column D from row 2.
void report_of(sheet::Workbook& book, const std::vector<Value>& codes) {
    sheet::Sheet& s = book.sheet(1);
    s.set_value(1, 2, "货架号");
    for (std::size_t i = 0; i < codes.size(); ++i) {
        s.set_value(int(i) + 2, 1, double(i + 1));
        s.set_value(int(i) + 2, 4, codes[i]);
    }
}

struct LookupCase {
    Value code;
    const char* shelf;
};

TEST(ShelfLookup, EachCodeGetsItsShelfNumber) {
    Workspace w;
    w.put_xlsx(kShelfTable, shelf_table({{"A01", "1001"}, {"A01/B02", "2002"}, {"C03", "ABC"}, {"D04", "12 34"},
                                         {"E05", "1234"}, {"F06", "X*1"}, {"G07", "Y?1"}, {"H08", "Z~1"},
                                         {"Z99", "1001"}, {"N01", "6901234567890"}, {"T01", " 77"}}));
    const std::vector<LookupCase> cases = {
        {T("1001"), "A01"},                  // first row from the top wins
        {T("  1001 "), "A01"},               // blanks around the code
        {T("2002"), "A01/B02"},              // several shelves, as the table holds them
        {T("abc"), "C03"},                   // letters without regard to case
        {T("12 34"), "D04"},                 // found as it is: never tried without its blank
        {T("1 001"), "A01"},                 // found only without its inner blank
        {T("9999"), "未找到"},
        {E, ""},                             // no code: no lookup, no mark
        {T("   "), ""},
        {T("XA1"), "未找到"},                // "*" matches only itself
        {T("X*1"), "F06"},
        {T("YA1"), "未找到"},
        {T("Z~1"), "H08"},
        {N(6901234567890), "N01"},           // a number is looked up by its digits
        {T("\t1001"), "未找到"},             // only U+0020 is trimmed
        {T("77"), "未找到"},                 // the table's side is not trimmed
    };
    std::vector<Value> codes;
    for (const auto& c : cases) codes.push_back(c.code);
    sheet::Workbook book = sheet::Workbook::with_one_sheet();
    report_of(book, codes);
    steps::填充货架号(w.env(), book.sheet(1), int(cases.size()) + 1);
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(sheet::text_of(book.sheet(1).value(int(i) + 2, 2)), cases[i].shelf) << "case " << i;
    EXPECT_TRUE(book.sheet(1).value(9, 2).is_empty());
}

TEST(ShelfLookup, TheSheetNamedMergedWinsWhereverItIs) {
    for (int position : {1, 2, 3}) {
        Workspace w;
        auto name = [&](int i) { return i == position ? std::string("合并后") : "S" + std::to_string(i); };
        sheet::Workbook table = sheet::Workbook::with_one_sheet(name(1));
        table.add_sheet(name(2));
        table.add_sheet(name(3));
        for (int i = 1; i <= 3; ++i) {
            sheet::Workbook one = shelf_table({{i == position ? "RIGHT" : "WRONG", "1001"}});
            for (int r = 1; r <= 3; ++r)
                for (int c = 1; c <= 4; ++c) table.sheet(i).set_value(r, c, one.sheet(1).value(r, c));
        }
        w.put_xlsx(kShelfTable, table);
        sheet::Workbook book = sheet::Workbook::with_one_sheet();
        report_of(book, {T("1001")});
        steps::填充货架号(w.env(), book.sheet(1), 2);
        EXPECT_EQ(book.sheet(1).value(2, 2), T("RIGHT")) << "合并后 at position " << position;
    }
}

TEST(ShelfLookup, WithoutMergedTheFirstSheetAndATableWithoutItemsFindsNothing) {
    Workspace w;
    sheet::Workbook table = shelf_table({});
    table.add_sheet("Other").set_value(3, 3, "1001");
    w.put_xlsx(kShelfTable, table);
    sheet::Workbook book = sheet::Workbook::with_one_sheet();
    report_of(book, {T("1001"), E});
    steps::填充货架号(w.env(), book.sheet(1), 3);
    EXPECT_EQ(book.sheet(1).value(2, 2), T("未找到"));
    EXPECT_TRUE(book.sheet(1).value(3, 2).is_empty());
}

TEST(ShelfLookup, AMissingTableFailsBeforeAnythingIsWritten) {
    Workspace w;
    sheet::Workbook book = sheet::Workbook::with_one_sheet();
    report_of(book, {T("1001")});
    book.sheet(1).set_value(2, 2, "old");
    EXPECT_ANY_THROW(steps::填充货架号(w.env(), book.sheet(1), 2));
    EXPECT_EQ(book.sheet(1).value(2, 2), T("old"));
}

// Sorts one column of keys (each row also carries its starting position in column A) and gives
// the keys and positions in their new order.
std::pair<std::vector<std::string>, std::vector<std::string>> sorted(const std::vector<Value>& keys) {
    sheet::Workbook book = sheet::Workbook::with_one_sheet();
    sheet::Sheet& s = book.sheet(1);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        s.set_value(int(i) + 1, 1, double(i + 1));
        s.set_value(int(i) + 1, 2, keys[i]);
    }
    const collation::ChineseOrder order;
    const int n = int(keys.size());
    steps::recheck::sort_by_shelf_number(s, {1, 1, n, 2}, 2, order);
    return {column_texts(s, 2, 1, n), column_texts(s, 1, 1, n)};
}

TEST(ShelfSort, CharacterByCharacterWithoutRegardToCaseEmptiesLastStable) {
    auto [keys, positions] = sorted({T("B01"), E, T("a02"), T("2货架"), T("A01"), T("10货架"), T("a01"), E, T("未找到"),
                                     N(5), T("冷柜")});
    EXPECT_THAT(keys, ElementsAre("5", "10货架", "2货架", "A01", "a01", "a02", "B01", "冷柜", "未找到", "", ""));
    // A01 and a01 are equal and keep their order; so do the two empty cells.
    EXPECT_THAT(positions, ElementsAre("10", "6", "4", "5", "7", "3", "1", "11", "9", "2", "8"));
}

TEST(ShelfSort, ChineseByPinyin) {
    if (!collation::ChineseOrder().has_pinyin_order())
        GTEST_SKIP() << "this platform's zh-CN collation has no pinyin order (wine's, for one)";
    // Code point order would give 冰柜 冷柜 杂货 饮料.
    EXPECT_THAT(sorted({T("饮料"), T("杂货"), T("冷柜"), T("冰柜")}).first, ElementsAre("冰柜", "冷柜", "饮料", "杂货"));
}

}  // namespace
}  // namespace recheck_test
