/*
 * Expands header and footer codes into runs of text with fonts and checks the two sides apart: the
 * text alone, with plain_text joining the runs, and then the font of each run. A font code prints
 * nothing itself but holds for the text after it until another code changes it.
 */
#include <gtest/gtest.h>

#include "outside/print/header_footer_text.h"

using namespace print;

TEST(HeaderFooterText, CodesExpandAndUnknownOnesAreDropped) {
    PageFields f;
    f.page = 2;
    f.pages = 5;
    f.date = "2024/3/5";
    f.time = "9:05";
    f.sheet_name = "Sheet1";
    f.file_name = "表.xls";
    f.folder = "D:\\处理结果";
    const struct {
        const char* codes;
        const char* text;
    } cases[] = {
        {"第&P页共&N页", "第2页共5页"},
        {"&P+1 &P-1", "3 1"},
        {"A&&B", "A&B"},
        {"&D &T", "2024/3/5 9:05"},
        {"&A &F &Z", "Sheet1 表.xls D:\\处理结果"},
        {"&G&Q&X&Y图", "图"},                    // pictures, raised text, unknown codes
        {"&\"Arial,Bold\"&12x&B&I&U&E&Sy", "xy"},  // fonts, sizes and switches print nothing
        {"&K00FF00green&K01+000", "green"},
        {"&\"unclosed", ""},
        {"end&", "end"},
    };
    for (const auto& c : cases) EXPECT_EQ(plain_text(expand_section(c.codes, f, sheet::Font{})), c.text) << c.codes;
}

TEST(HeaderFooterText, FontCodesChangeTheRunsThatFollow) {
    sheet::Font normal;  // 宋体 11
    // The typeface and size codes before c make one run, so five letters give five runs. &K takes
    // just six digits: the e after 0000FF is text, though it could pass for a hex digit.
    auto runs = expand_section("a&\"Arial,加粗\"b&\"-,常规\"&14c&Id&K0000FFe", PageFields{}, normal);
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].font, normal);
    EXPECT_EQ(runs[1].font.name, "Arial");
    EXPECT_TRUE(runs[1].font.bold);
    EXPECT_EQ(runs[2].font.name, "Arial");  // "-" keeps the font, 常规 clears bold
    EXPECT_FALSE(runs[2].font.bold);
    EXPECT_EQ(runs[2].font.size, 14);
    EXPECT_TRUE(runs[3].font.italic);
    EXPECT_EQ(runs[4].font.colour, (sheet::Rgb{0, 0, 255}));
}
