// Button 6's order by profit/loss and its removal of rows without a difference: the sign classes
// and their order, the zero test, the partition sort with its fallback, and both operations on a
// sheet (rows below the block and columns from L on untouched).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "steps/common/scripted_operator.h"
#include "steps/selfcheck/profit_loss_order.h"
#include "tests/steps/common/temp_workspace.h"

namespace {

using namespace steps::selfcheck;
using sheet::Value;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

Value T(const char* t) { return Value(t); }
Value N(double n) { return Value(n); }
const Value E{};

struct ClassCase {
    Value v;
    int expected;
};

TEST(SignClass, NegativePositiveAndEverythingElse) {
    const ClassCase cases[] = {
        {N(-0.5), 1}, {N(-12), 1}, {T("-4"), 1}, {T(" -3 "), 1}, {N(7), 2}, {T("1.5"), 2}, {T("+2"), 2},
        {N(0), 3},    {E, 3},      {T("0"), 3},  {T("abc"), 3}, {T(""), 3}, {Value(sheet::ErrorCode::NA), 3},
    };
    for (const auto& c : cases) EXPECT_EQ(盈亏类别(c.v), c.expected) << ::testing::PrintToString(c.v);
}

struct CompareCase {
    Value a, b;
    int sign;  // of 盈亏比较(a, b)
};

TEST(ProfitLossCompare, ClassesThenValuesWithNumbersBeforeTexts) {
    const CompareCase cases[] = {
        {N(-12), N(-3), -1}, {N(-3), N(-12), 1}, {N(-3), N(-3), 0},   // losses: the largest first
        {N(1), N(7), -1},    {N(-1), N(1), -1},  {N(7), N(0), -1},    // classes 1, 2, 3
        {T("-4"), N(-5), 1}, {N(-3), T("-4"), -1},                    // a number before any text of its class
        {T("10"), T("9"), -1},                                         // texts by character code
        {N(0), T("abc"), 0}, {E, N(0), 0}, {T("abc"), T("0"), 0},     // class 3 all equal
        {T("abc"), N(5), 1},
    };
    for (const auto& c : cases) {
        int r = 盈亏比较(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << ::testing::PrintToString(c.a) << " vs " << ::testing::PrintToString(c.b);
    }
}

TEST(ZeroTest, ReadsAsTheNumberZero) {
    for (const Value& v : {N(0), E, T("0"), T(" 0.0 ")}) EXPECT_TRUE(是零值(v)) << ::testing::PrintToString(v);
    for (const Value& v : {N(-1), N(0.01), T("abc"), T(""), Value(sheet::ErrorCode::NA)})
        EXPECT_FALSE(是零值(v)) << ::testing::PrintToString(v);
}

// Rows of the block: A holds the row's identity, H its key.
sheet::Block block_of(const std::vector<Value>& keys) {
    sheet::Block b;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        std::vector<Value> row(11);
        row[0] = N(double(i + 1));
        row[7] = keys[i];
        b.push_back(row);
    }
    return b;
}

std::vector<int> identities(const sheet::Block& b) {
    std::vector<int> ids;
    for (const auto& row : b) ids.push_back(int(row[0].number()));
    return ids;
}

struct SortCase {
    const char* name;
    std::vector<Value> keys;
    std::vector<int> order;  // identities after the sort
};

// Equal keys end where the middle-pivot partitioning leaves them (rows 4, 7, 16 hold −2; 10, 2, 6
// hold 3; class 3 follows as 13, 14, 3, 1, 8, 5): the order the self-check table has always printed.
TEST(PartitionSort, OrdersRowsAsTheTableHasAlwaysPrintedThem) {
    const SortCase cases[] = {
        {"one row", {N(-5)}, {1}},
        {"classes", {N(-5), N(3), N(0), N(-12), E, T("abc"), N(7)}, {4, 1, 2, 7, 6, 3, 5}},
        {"a text of class 1 after its numbers", {N(-5), T("-4"), N(-3), N(2)}, {1, 3, 2, 4}},
        {"equal keys",
         {N(0), N(3), E, N(-2), T("abc"), N(3), N(-2), N(0), T(" 5 "), N(3), T("-4"), N(-12), E, T("0"), N(7), N(-2)},
         {12, 4, 7, 16, 11, 10, 2, 6, 15, 9, 13, 14, 3, 1, 8, 5}},
    };
    for (const auto& c : cases) {
        sheet::Block b = block_of(c.keys);
        快速排序(b, 8, 1, int(b.size()));
        EXPECT_THAT(identities(b), ElementsAreArray(c.order)) << c.name;
    }
}

bool ordered(const sheet::Block& b) {
    for (std::size_t i = 1; i < b.size(); ++i)
        if (盈亏比较(b[i - 1][7], b[i][7]) > 0) return false;
    return true;
}

TEST(PartitionSort, TooDeepARangeIsSortedByExchangeInstead) {
    std::vector<Value> keys;
    for (int i = 0; i < 300; ++i) keys.push_back(i % 7 == 0 ? T("x") : N(double((i * 37) % 101) - 50));
    for (int limit : {0, 1, 3}) {
        sheet::Block b = block_of(keys);
        快速排序(b, 8, 1, int(b.size()), limit);
        EXPECT_TRUE(ordered(b)) << "depth limit " << limit;
    }
    sheet::Block b = block_of(keys);
    交换排序(b, 8, 1, int(b.size()));
    EXPECT_TRUE(ordered(b));
    // Whole rows move: each row still carries its own key.
    for (const auto& row : b) EXPECT_EQ(row[7], keys[std::size_t(row[0].number()) - 1]);
}

// A self-check sheet: rows 2..last with identities in A, keys in H and K, a column N the block
// must not touch, and a closing row below the last item code.
class OnTheSheet : public ::testing::Test {
protected:
    void fill(const std::vector<std::pair<Value, Value>>& h_k) {
        for (std::size_t i = 0; i < h_k.size(); ++i) {
            int r = int(i) + 2;
            s.set_value(r, 1, N(double(i + 1)));
            s.set_value(r, 4, T("00123"));
            s.set_value(r, 8, h_k[i].first);
            s.set_value(r, 11, h_k[i].second);
            s.set_value(r, 12, N(100.0 + double(i)));  // L: outside A to K
            s.set_value(r, 14, T("extra"));
        }
        last = int(h_k.size()) + 1;
        s.set_value(last + 1, 1, T("合计"));
        s.set_value(last + 1, 8, N(-99));
    }
    std::vector<int> column_a() const {
        std::vector<int> ids;
        for (int r = 2; r <= last; ++r) ids.push_back(s.value(r, 1).is_number() ? int(s.value(r, 1).number()) : 0);
        return ids;
    }
    void expect_outside_untouched(int rows) const {
        for (int i = 0; i < rows; ++i) {
            EXPECT_EQ(s.value(i + 2, 12), N(100.0 + i)) << "L" << i + 2;
            EXPECT_EQ(s.value(i + 2, 14), T("extra")) << "N" << i + 2;
        }
        EXPECT_EQ(s.value(last + 1, 1), T("合计"));
        EXPECT_EQ(s.value(last + 1, 8), N(-99));
    }

    sheet::Sheet s{"差异处理单", std::make_shared<sheet::StylePool>()};
    steps::ScriptedOperator op;
    int last = 1;
};

TEST_F(OnTheSheet, SortMovesColumnsAToKOnlyAndKeepsKinds) {
    fill({{N(3), E}, {N(-5), E}, {N(0), E}});
    s.set_value(2, 4, T("00123"));
    s.set_value(3, 4, T("6901234567890"));
    按盈亏数量排序(op, s, last);
    EXPECT_THAT(column_a(), ElementsAre(2, 1, 3));
    EXPECT_EQ(s.value(2, 4), T("6901234567890"));  // texts that read as numbers stay texts
    EXPECT_EQ(s.value(3, 4), T("00123"));
    expect_outside_untouched(3);
    EXPECT_TRUE(op.events().empty());
}

TEST_F(OnTheSheet, ZeroRowsGoWhenBothQuantitiesAreZero) {
    struct Case {
        Value h, k;
        bool kept;
    };
    const Case cases[] = {
        {N(0), N(0), false}, {N(0), E, false},        {E, E, false},         {N(0), N(2), true},
        {N(-1), N(0), true}, {T("0"), N(0), false},   {T("abc"), N(0), true}, {N(4), E, true},
    };
    std::vector<std::pair<Value, Value>> rows;
    std::vector<int> expected;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        rows.push_back({cases[i].h, cases[i].k});
        if (cases[i].kept) expected.push_back(int(i) + 1);
    }
    fill(rows);
    删除0值行(op, s, last);
    std::vector<int> ids = column_a();
    EXPECT_THAT(std::vector<int>(ids.begin(), ids.begin() + long(expected.size())), ElementsAreArray(expected));
    for (int r = int(expected.size()) + 2; r <= last; ++r)
        for (int c = 1; c <= 11; ++c) EXPECT_TRUE(s.value(r, c).is_empty()) << r << "," << c;
    expect_outside_untouched(int(rows.size()));
}

TEST_F(OnTheSheet, AllRowsZeroLeavesTheHeaderAlone) {
    fill({{N(0), N(0)}, {E, E}});
    删除0值行(op, s, last);
    for (int r = 2; r <= last; ++r)
        for (int c = 1; c <= 11; ++c) EXPECT_TRUE(s.value(r, c).is_empty());
    expect_outside_untouched(2);
}

TEST_F(OnTheSheet, NoZeroRowWritesNothingAndOneRowStays) {
    fill({{N(-2), E}});
    s.set_value(2, 9, T("12.50"));
    按盈亏数量排序(op, s, last);
    删除0值行(op, s, last);
    EXPECT_THAT(column_a(), ElementsAre(1));
    EXPECT_EQ(s.value(2, 9), T("12.50"));
    EXPECT_TRUE(op.events().empty());
}

}  // namespace
