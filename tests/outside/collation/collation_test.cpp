// The shelf-number order: character by character, letters without regard to case, Chinese by
// pinyin; compare() and key() agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "outside/collation/collation.h"

namespace {

int sign(int x) { return (x > 0) - (x < 0); }

// compare(a, b) and the order of their keys, as -1, 0 or 1 each.
void expect_order(const collation::ChineseOrder& order, const std::string& a, const std::string& b, int expected) {
    EXPECT_EQ(sign(order.compare(a, b)), expected) << a << " vs " << b;
    const std::string ka = order.key(a), kb = order.key(b);
    EXPECT_EQ(sign(ka.compare(kb)), expected) << "keys of " << a << " vs " << b;
}

TEST(ChineseOrder, LettersAndDigitsCharacterByCharacter) {
    collation::ChineseOrder order;
    struct {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"10货架", "2货架", -1},  // no number sense: '1' < '2'
        {"A01", "a02", -1},
        {"a02", "B01", -1},
        {"A01", "a01", 0},       // case alone makes no difference
        {"A1", "A10", -1},       // a prefix first
        {"", "A", -1},
        {"A01/B02", "A01", 1},
        {"Z99", "冷柜", -1},     // digits, then letters, then Chinese
        {"9", "A", -1},
    };
    for (const auto& c : cases) expect_order(order, c.a, c.b, c.expected);
}

TEST(ChineseOrder, ChineseByPinyin) {
    collation::ChineseOrder order;
    if (!order.has_pinyin_order())
        GTEST_SKIP() << "this platform's zh-CN collation has no pinyin order (wine's, for one)";
    expect_order(order, "冷柜", "饮料", -1);  // leng < yin
    expect_order(order, "饮料", "杂货", -1);  // yin < za, though 饮 U+996E > 杂 U+6742
    expect_order(order, "阿胶", "冰柜", -1);  // a < bing, though 阿 U+963F > 冰 U+51B0
}

TEST(ChineseOrder, ASortByKeysMatchesASortByCompare) {
    collation::ChineseOrder order;
    std::vector<std::string> texts = {"B01", "冷柜", "a02", "10货架", "2货架", "A01", "饮料", "", "z", "货架"};
    std::vector<std::string> by_compare = texts, by_key = texts;
    std::stable_sort(by_compare.begin(), by_compare.end(),
                     [&](const std::string& a, const std::string& b) { return order.compare(a, b) < 0; });
    std::stable_sort(by_key.begin(), by_key.end(),
                     [&](const std::string& a, const std::string& b) { return order.key(a) < order.key(b); });
    EXPECT_EQ(by_compare, by_key);
}

}  // namespace
