/*
 * Checks how cell values turn into the text a reader sees, mostly as tables of value, number
 * format and expected text run through display_text. A second group adds the room a cell has:
 * number_in_cell then shortens a General number or fills the cell with hashes, and
 * breaks_into_lines decides whether a value may wrap at all. The last test runs the built-in
 * format table through the same display rules, so an entry the rules cannot show is noticed.
 */
#include <gtest/gtest.h>

#include "outside/sheet/display_text.h"
#include "outside/sheet/number_formats.h"
#include "outside/sheet/number_in_cell.h"
#include "outside/sheet/serial_date.h"

using namespace sheet;

// A format can carry sections for positive, negative, zero and text, divided by semicolons. The
// negative section supplies its own sign, so -5 under 0;(0) gives (5) without a minus. In ##0.0E+0
// the three integer places move the exponent in steps of three: 12345 becomes 12.3E+3.
TEST(DisplayText, NumbersUnderTheirFormat) {
    const struct {
        double number;
        const char* format;
        const char* text;
    } cases[] = {
        {12.5, "General", "12.5"},
        {-3, "General", "-3"},
        {2.345, "0.00", "2.35"},
        {-2.5, "0.00", "-2.50"},
        {0, "0.00", "0.00"},
        {-0.004, "0.00", "-0.00"},  // Excel keeps the sign of what rounds to zero
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {999.5, "#,##0", "1,000"},
        {0, "#,##0", "0"},
        {0.5, "#.##", ".5"},
        {7, "000", "007"},
        {12345678, "0,,", "12"},  // trailing commas divide by a thousand each
        {0.256, "0.0%", "25.6%"},
        {12345, "0.00E+00", "1.23E+04"},
        {0.00012, "0.0E+0", "1.2E-4"},
        {12345, "##0.0E+0", "12.3E+3"},
        {5, "0.0?", "5.0 "},
        {-5, "0;(0)", "(5)"},
        {-5, "0;", ""},                 // an empty section hides the value
        {0, "0;-0;\"-\"", "-"},
        {3, "\"¥\"#,##0.00", "¥3.00"},
        {3, "[$¥-804]#,##0.00", "¥3.00"},
        {3, "[Red]0.0_)", "3.0 "},
        {42, "0\"件\"", "42件"},
        {1.5, "# ?/?", "1.5"},          // fractions fall back to General
    };
    for (const auto& c : cases) EXPECT_EQ(display_text(Value{c.number}, c.format), c.text) << c.format << " " << c.number;
}

// A number in a cell too narrow for it, each character one unit wide.
TEST(NumberInCell, GeneralShowsFewerDigitsOtherFormatsShowHashes) {
    // A room equal to the text's length is still enough: 1.23457E+12 has 11 characters and fits
    // 11. Where nothing fits, the hashes fill the room, so 12 units give 12 of them.
    const struct {
        double number;
        const char* format;
        double room;
        const char* shown;
    } cases[] = {
        {1234567890123, "General", 13, "1234567890123"},
        {1234567890123, "General", 11, "1.23457E+12"},
        {1234567890123, "General", 7, "1.2E+12"},
        {1234.5678, "General", 6, "1234.6"},
        {0.000012345, "General", 8, "1.23E-05"},
        {-0.5, "General", 4, "-0.5"},
        {123456, "General", 3, "###"},  // not even 1E+05 fits
        {6901234567892, "0", 12, "############"},
        {12.5, "0.00", 5, "12.50"},
        {12.5, "0.00", 4, "####"},
        {45356, "yyyy-mm-dd", 9, "#########"},
    };
    // Counting bytes serves as the width here because the shown texts are all ASCII.
    const TextWidth chars = [](std::string_view s) { return double(s.size()); };
    for (const auto& c : cases)
        EXPECT_EQ(number_in_cell(c.number, c.format, c.room, chars), c.shown) << c.number << " " << c.format << " " << c.room;
}

// The same digits wrap as text and stay whole as a number. Text also needs the wrap flag, so a b
// in a default style stays on one line.
TEST(NumberInCell, OnlyTextsBreakIntoLines) {
    Style wrapped;
    wrapped.wrap = true;
    EXPECT_TRUE(breaks_into_lines(Value("6901234567892"), wrapped));
    EXPECT_FALSE(breaks_into_lines(Value(6901234567892.0), wrapped));
    EXPECT_FALSE(breaks_into_lines(Value("a b"), Style{}));
}

TEST(DisplayText, DatesAndTimes) {
    // The whole part counts days and the fraction is the time of day, so .5 is 12:00.
    const double noon_5_march_2024 = 45356.5;
    const struct {
        double serial;
        const char* format;
        const char* text;
    } cases[] = {
        {noon_5_march_2024, "yyyy-mm-dd", "2024-03-05"},
        {noon_5_march_2024, "yyyy-mm-dd hh:mm", "2024-03-05 12:00"},
        {noon_5_march_2024, "yyyy\"年\"m\"月\"d\"日\"", "2024年3月5日"},
        {noon_5_march_2024, "m/d/yy", "3/5/24"},
        {noon_5_march_2024, "d-mmm-yy", "5-Mar-24"},
        {noon_5_march_2024, "dddd", "Tuesday"},
        {noon_5_march_2024, "h:mm AM/PM", "12:00 PM"},
        {0.75 + 59.6 / 86400, "h:mm:ss", "18:01:00"},  // rounded before it is split
        {1.25, "[h]:mm", "30:00"},
        {0.5 + 1.25 / 86400, "mm:ss.00", "00:01.25"},
        {1, "yyyy-mm-dd", "1900-01-01"},
        {60, "yyyy-mm-dd", "1900-02-29"},  // the day Excel counts in 1900
        {61, "yyyy-mm-dd", "1900-03-01"},
        {-1, "yyyy-mm-dd", "########"},
    };
    // The bracketed [h] counts hours past a day, so 1.25 days show as 30:00. The time 18:00:59.6
    // rounds up to 18:01:00 and never shows a 60th second.
    for (const auto& c : cases) EXPECT_EQ(display_text(Value{c.serial}, c.format), c.text) << c.format << " " << c.serial;
    // The third argument switches to the 1904 date system, where serial 0 is the first day.
    EXPECT_EQ(display_text(Value{0.0}, "yyyy-mm-dd", true), "1904-01-01");
}

// Number sections leave text alone unless a fourth section is given, whose @ stands for the text.
// Booleans and errors ignore the format, and an empty cell shows nothing.
TEST(DisplayText, TextsBooleansAndErrors) {
    EXPECT_EQ(display_text(Value{"00123"}, "@"), "00123");
    EXPECT_EQ(display_text(Value{"abc"}, "0.00"), "abc");
    EXPECT_EQ(display_text(Value{"abc"}, "0;-0;0;\"[\"@\"]\""), "[abc]");
    EXPECT_EQ(display_text(Value{123.0}, "@"), "123");
    EXPECT_EQ(display_text(Value{true}, "0.00"), "TRUE");
    EXPECT_EQ(display_text(Value{ErrorCode::Div0}, "0.00"), "#DIV/0!");
    EXPECT_EQ(display_text(Value{}, "0.00"), "");
}

TEST(BuiltinNumberFormats, EveryBuiltinFormatShowsSomething) {
    // The built-in table and the display rules meet: no built-in format may throw or show nothing.
    for (unsigned i = 0; i < 50; ++i) {
        // Indexes without a built-in format return nothing and are skipped.
        if (auto f = builtin_number_format(i)) {
            EXPECT_FALSE(display_text(Value{1234.5}, *f).empty()) << *f;
        }
    }
    EXPECT_EQ(portable_builtin_index("0.00"), 2u);
    // No index is given for this format, so the result is empty rather than a number.
    EXPECT_FALSE(portable_builtin_index("m/d/yy"));
}
