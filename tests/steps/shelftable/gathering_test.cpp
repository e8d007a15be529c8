// Grouping the joined rows by item code, through the whole step: which rows become one item,
// which shelves its row lists, and how its code comes out in column C.
#include <gtest/gtest.h>

#include "shelftable_workspace.h"
#include "steps/shelftable/item_records.h"

namespace shelftable_test {
namespace {

struct Export {
    std::string name;
    std::vector<Value> codes;  // one counted row each; its 品名 is "<export name>#<line>"
};

struct TableRow {
    std::string shelves;  // column B
    std::string code;     // column C, as text
    std::string name;     // column D: which row the item's values came from
};

struct GatherCase {
    const char* what;
    std::vector<Export> exports;
    std::vector<TableRow> rows;
};

// Shelf files are joined in the temporary folder's order (ascending, case ignored):
// 存货盘点单11货架 comes before 存货盘点单1货架, 存货盘点单1货架 before 存货盘点单X1货架.
const GatherCase kCases[] = {
    {"shelves listed in the order met, values from the first row",
     {{"A01.xls", {T("1001")}}, {"B03.xls", {T("1001")}}},
     {{"A01货架/B03货架", "1001", "A01.xls#1"}}},
    {"the same shelf twice is listed once",
     {{"A01.xls", {T("1001"), T("1001")}}},
     {{"A01货架", "1001", "A01.xls#1"}}},
    {"a label inside one already listed is not added",
     {{"1.xls", {T("7")}}, {"11.xls", {T("7")}}},
     {{"11货架", "7", "11.xls#1"}}},
    {"a label that holds one already listed is added",
     {{"1.xls", {T("7")}}, {"X1.xls", {T("7")}}},
     {{"1货架/X1货架", "7", "1.xls#1"}}},
    {"labels are compared without regard to letter case",
     {{"AB1.xls", {T("7")}}, {"b1.xls", {T("7")}}},
     {{"AB1货架", "7", "AB1.xls#1"}}},
    {"blanks around a code make no other item",
     {{"A01.xls", {T(" 1001 "), T("1001"), T("1001  ")}}},
     {{"A01货架", "1001", "A01.xls#1"}}},
    {"codes differing in letter case are two items",
     {{"A01.xls", {T("ab-1"), T("AB-1")}}},
     {{"A01货架", "ab-1", "A01.xls#1"}, {"A01货架", "AB-1", "A01.xls#2"}}},
    {"a number and the same digits as text are one item",
     {{"A01.xls", {N(1001)}}, {"B03.xls", {T("1001")}}, {"C05.xls", {N(6901234567890)}}, {"D07.xls", {T("6901234567890")}}},
     {{"A01货架/B03货架", "1001", "A01.xls#1"}, {"C05货架/D07货架", "6901234567890", "C05.xls#1"}}},
    {"rows without a code are left out",
     {{"A01.xls", {E, T("   "), T("1001"), E}}},
     {{"A01货架", "1001", "A01.xls#3"}}},
    {"leading zeros and long codes are kept exactly",
     {{"A01.xls", {T("00123"), N(6901234567890), T("6901234567890123"), T("0000"), T("1.50"), T("1E3")}}},
     {{"A01货架", "00123", "A01.xls#1"},
      {"A01货架", "6901234567890", "A01.xls#2"},
      {"A01货架", "6901234567890123", "A01.xls#3"},
      {"A01货架", "0000", "A01.xls#4"},
      {"A01货架", "1.50", "A01.xls#5"},
      {"A01货架", "1E3", "A01.xls#6"}}},
    {"exports with header rows only give an empty table",
     {{"A01.xls", {}}, {"B03.xls", {}}},
     {}},
    {"only the first shelf file gives the header row, a header-only one adds nothing",
     {{"A01.xls", {}}, {"B03.xls", {T("2002")}}},
     {{"B03货架", "2002", "B03.xls#1"}}},
};

TEST(ShelfTableGathering, RowsGroupedByItemCode) {
    for (const GatherCase& c : kCases) {
        SCOPED_TRACE(c.what);
        Workspace w;
        for (const Export& e : c.exports) {
            std::vector<Row> rows;
            for (std::size_t i = 0; i < e.codes.size(); ++i)
                rows.push_back(item(double(i + 1), e.codes[i], e.name + "#" + std::to_string(i + 1)));
            w.put_export(e.name, count_export(rows));
        }
        w.run();

        const auto& said = w.op().events();
        ASSERT_EQ(said.size(), 3u) << describe(said.back());
        EXPECT_NE(said[2].text.find("整合了 " + std::to_string(c.rows.size()) + " 个不同货号"), std::string::npos);

        sheet::Workbook book = w.table();
        const sheet::Sheet& s = book.sheet(1);
        int last = 2 + int(c.rows.size());
        EXPECT_EQ(s.last_row_in(3), last);
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            int r = 3 + int(i);
            SCOPED_TRACE(r);
            EXPECT_EQ(s.value(r, 1), N(double(i + 1)));
            EXPECT_EQ(s.value(r, 2), T(c.rows[i].shelves));
            EXPECT_EQ(s.value(r, 3), T(c.rows[i].code));  // text, never a number
            EXPECT_EQ(s.style(r, 3).number_format, "@");
            EXPECT_EQ(s.value(r, 4), T(c.rows[i].name));
        }
        // Borders reach exactly the last row (A1:J2 when there is no item).
        EXPECT_EQ(s.style(last, 10).bottom.style, sheet::LineStyle::Thin);
        EXPECT_EQ(s.style(last + 1, 1).top.style, sheet::LineStyle::None);
    }
}

TEST(ShelfTableGathering, LabelSearchFoldsLettersOnly) {
    using steps::shelftable::contains_ignoring_case;
    EXPECT_TRUE(contains_ignoring_case("A01货架/B03货架", "b03货架"));
    EXPECT_TRUE(contains_ignoring_case("Ａ０１货架", "ａ０１货架"));  // full-width letters have case too
    EXPECT_FALSE(contains_ignoring_case("A01货架", "A01 货架"));
    EXPECT_FALSE(contains_ignoring_case("Ａ01货架", "A01货架"));     // width is not case
    EXPECT_FALSE(contains_ignoring_case("货架", "货架A"));
}

}  // namespace
}  // namespace shelftable_test
