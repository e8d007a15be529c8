// What the Qt and GDI painters share: the font families asked for, the lines of a wrapped text,
// the lines and places of a footer's runs. Widths here are one unit per ASCII character and two
// per Chinese character.
#include <gtest/gtest.h>

#include "outside/print/font_choice.h"
#include "outside/print/text_placement.h"
#include "outside/text/unicode.h"

namespace {

double units(std::string_view s) {
    double w = 0;
    for (std::size_t pos = 0; pos < s.size();) w += text::next_code_point(s, pos) < 0x80 ? 1 : 2;
    return w;
}

}  // namespace

TEST(BreakLines, AtWordsInsideOverlongWordsBetweenChineseCharactersAndAtLineFeeds) {
    struct Case {
        const char* text;
        double width;
        std::vector<std::string> lines;
    } cases[] = {
        {"abc def ghi", 7, {"abc def", "ghi"}},
        {"abc   def", 5, {"abc", "def"}},  // spaces at a line's end take no room
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"ab abcdefghij", 4, {"ab", "abcd", "efgh", "ij"}},
        {"商品名称较长", 5, {"商品", "名称", "较长"}},
        {"盈亏金额(进价)", 10, {"盈亏金额", "(进价)"}},  // a bracket stays with its word
        {"价格，数量", 6, {"价格，", "数量"}},
        {"a\r\nb\n\nc", 10, {"a", "b", "", "c"}},
        {"6901234500072", 1, {"6", "9", "0", "1", "2", "3", "4", "5", "0", "0", "0", "7", "2"}},  // at least one each
        {"", 5, {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(print::break_lines(c.text, c.width, units), c.lines) << c.text;
}

TEST(PlaceBand, SectionsAlignedAndLinesStackedFromTheHeaderDownAndUpToTheFooter) {
    print::Band band;
    sheet::Font big;
    big.size = 20;
    band.sections[0] = {{"左\n二", {}, false}};
    band.sections[1] = {{"第", {}, false}, {"12", big, false}};
    band.sections[2] = {{"右", {}, false}};
    const auto measure = [](std::string_view s, const sheet::Font& f) {
        return print::RunMetrics{units(s) * f.size, f.size * 0.8, f.size};
    };
    const auto footer = print::place_band(band, false, 0, 1000, 500, measure);
    ASSERT_EQ(footer.size(), 5u);
    EXPECT_EQ(footer[0].text, "左");
    EXPECT_DOUBLE_EQ(footer[0].at.x, 0);
    EXPECT_DOUBLE_EQ(footer[0].at.y, 500 - 22 + 8.8);  // two lines of 11 above the edge
    EXPECT_DOUBLE_EQ(footer[1].at.y, 500 - 11 + 8.8);
    // The centre line: 22 + 40 wide, its baseline at the taller font's ascent.
    EXPECT_DOUBLE_EQ(footer[2].at.x, 500 - 31);
    EXPECT_DOUBLE_EQ(footer[3].at.x, 500 - 31 + 22);
    EXPECT_DOUBLE_EQ(footer[2].at.y, 500 - 20 + 16);
    EXPECT_DOUBLE_EQ(footer[4].at.x, 1000 - 22);
    const auto header = print::place_band(band, true, 0, 1000, 30, measure);
    EXPECT_DOUBLE_EQ(header[0].at.y, 30 + 8.8);
}

TEST(FontFamilies, TheFontItsTwinsThenTheChineseFamily) {
    const auto installed = [](const std::string& f) { return f == "Arial" || f == "Nimbus Sans" || f == "WenQuanYi Micro Hei" || f == "Noto Sans CJK SC"; };
    const std::string cjk = print::first_installed_cjk_family(installed);
    EXPECT_EQ(cjk, "Noto Sans CJK SC");
    EXPECT_EQ(print::font_families("Arial", installed, cjk), (std::vector<std::string>{"Arial", "Nimbus Sans", "Noto Sans CJK SC"}));
    EXPECT_EQ(print::font_families("宋体", installed, cjk), (std::vector<std::string>{"Noto Sans CJK SC"}));
    EXPECT_EQ(print::font_families("Times New Roman", installed, ""), (std::vector<std::string>{"Times New Roman"}));
}
