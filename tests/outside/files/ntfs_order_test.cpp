#include <gtest/gtest.h>

#include <algorithm>

#include "outside/files/ntfs_order.h"

namespace {

struct Case {
    const char* a;
    const char* b;
    int expected;  // sign of ntfs_compare(a, b)
};

class NtfsCompare : public testing::TestWithParam<Case> {};

TEST_P(NtfsCompare, ComparesUpperCasedCodeUnits) {
    const Case c = GetParam();
    const int got = files::ntfs_compare(c.a, c.b);
    EXPECT_EQ((got > 0) - (got < 0), c.expected) << c.a << " vs " << c.b;
}

INSTANTIATE_TEST_SUITE_P(
    Names, NtfsCompare,
    testing::Values(Case{"a.xls", "A.XLS", 0}, Case{"abc", "ABD", -1}, Case{"b", "A", 1},
                    // '_' (0x5F) sorts after the upper-cased letters (0x41-0x5A), not before
                    // the lower-case ones as a plain byte order of "a_" and "ab" would say
                    Case{"a_", "ab", 1}, Case{"A01.xls", "a1.xls", -1}, Case{"a", "ab", -1},
                    // beyond ASCII: accented, Greek, Cyrillic and full-width letters fold too
                    Case{"é", "É", 0}, Case{"αβ", "ΑΒ", 0}, Case{"дом", "ДОМ", 0}, Case{"ａ", "Ａ", 0},
                    // dotless i and the long s do not fold into ASCII
                    Case{"ı", "I", 1}, Case{"ſ", "S", 1},
                    // Chinese sorts by UTF-16 code unit: 乙 U+4E59 before 甲 U+7532
                    Case{"乙.xls", "甲.xls", -1}, Case{"Z.xls", "一.xls", -1},
                    // a character outside the BMP is two surrogate units (0xD83D...), which sort
                    // before U+E000..U+FFFF: the order of UTF-16, not of code points
                    Case{"\xF0\x9F\x98\x80", "\xEF\xBC\xA1", -1}));

TEST(NtfsOrder, SortsAFolderTheWayNtfsListsIt) {
    std::vector<std::string> names{"b.xls", "存货盘点单（A02）.xls", "A.xls", "a_1.xls", "B2.xls",
                                   "10.xls", "9.xls", "存货盘点单（A01）.xls", "c.XLS"};
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return files::ntfs_less(a, b);
    });
    EXPECT_EQ(names, (std::vector<std::string>{"10.xls", "9.xls", "A.xls", "a_1.xls", "b.xls", "B2.xls",
                                               "c.XLS", "存货盘点单（A01）.xls", "存货盘点单（A02）.xls"}));
}

TEST(NtfsOrder, NamesEqualButForCaseStillHaveOneOrder) {
    EXPECT_TRUE(files::ntfs_less("A.xls", "a.xls"));
    EXPECT_FALSE(files::ntfs_less("a.xls", "A.xls"));
    EXPECT_FALSE(files::ntfs_less("a.xls", "a.xls"));
}

}  // namespace
