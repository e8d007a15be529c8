/*
 * Checks how single cell values turn into text and numbers and how Value behaves when copied,
 * moved and compared. The conversions follow Excel's conventions, and input that is no number
 * gives nullopt instead of an error or a zero. The last cases cover storage and equality, which
 * the conversions do not touch.
 */
#include <gtest/gtest.h>

#include "outside/sheet/value.h"

using namespace sheet;

TEST(TextOf, NumbersAsExcelWritesThem) {
    const struct {
        double number;
        const char* text;
    } cases[] = {
        {6901234567890, "6901234567890"},  // a bar code: no exponent
        {123, "123"},
        {-1.5, "-1.5"},
        {0.1 + 0.2, "0.3"},  // 15 significant digits
        {-0.0, "0"},
        {1234567890123456789.0, "1234567890123460000"},
        {1e-10, "1E-10"},
        {2.5e21, "2.5E+21"},
    };
    // Rounding to 15 significant digits comes first: the 19-digit number is filled up with zeros
    // and written out in full, while 2.5e21 takes an exponent. Negative zero loses its sign.
    for (const auto& c : cases) EXPECT_EQ(number_text(c.number), c.text) << c.number;
}

TEST(TextOf, EveryKind) {
    EXPECT_EQ(text_of(Value{}), "");
    EXPECT_EQ(text_of(Value{std::string("00123")}), "00123");
    EXPECT_EQ(text_of(Value{true}), "TRUE");
    EXPECT_EQ(text_of(Value{ErrorCode::NA}), "#N/A");
}

TEST(ParseNumber, ReadsWhatExcelReadsAsANumber) {
    // An empty {} means no number, not zero. Commas must split off groups of exactly three digits
    // after a first group of one to three, so "1,234.5" reads but "1,23" and "1234,567" do not.
    // Hex, "inf" and "nan" are refused although C's strtod would take them.
    const struct {
        const char* text;
        std::optional<double> number;
    } cases[] = {
        {" 12 ", 12},       {"00123", 123},    {"1,234.5", 1234.5}, {"12,345,678", 12345678},
        {"-3e2", -300},     {"+5", 5},         {"1.", 1},           {".5", 0.5},
        {"6901234567890", 6901234567890.0}, {"1E+5", 100000}, {"+1,000", 1000}, {"-0", 0},
        {"1,23", {}},       {",123", {}},      {"1234,567", {}},    {"abc", {}},
        {"", {}},           {"   ", {}},       {".", {}},           {"1e", {}},
        {"12a", {}},        {"0x10", {}},      {"inf", {}},         {"nan", {}},
        {"1 2", {}},        {"--1", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_number(c.text), c.number) << '"' << c.text << '"';
}

// An empty value counts as 0, but text or an error that is no number gives nullopt, so a caller
// must check before dereferencing.
TEST(NumberOf, EmptyIsZeroAndTextMustReadAsNumber) {
    EXPECT_EQ(number_of(Value{}), 0.0);
    EXPECT_EQ(number_of(Value{std::string(" 7 ")}), 7.0);
    EXPECT_EQ(number_of(Value{std::string("箱")}), std::nullopt);
    EXPECT_EQ(number_of(Value{ErrorCode::NA}), std::nullopt);
}

TEST(TrimBlanks, OnlyPlainBlanks) {
    EXPECT_EQ(trim_blanks("  测试店 "), "测试店");
    EXPECT_EQ(trim_blanks("\tA\t"), "\tA\t");
    EXPECT_EQ(trim_blanks("   "), "");
}

// Texts up to 15 bytes live inside the value, longer ones are shared between copies: both must
// behave as plain values through copies, moves, assignment and comparison.
TEST(Value, TextsEitherSideOfTheInlineLimitBehaveAsValues) {
    // 15 and 16 sit on either side of the limit, and size 0 must still be a text, not an empty
    // value.
    for (std::size_t size : {0, 1, 14, 15, 16, 40, 40000}) {
        const std::string text(size, 'x');
        Value a(text);
        ASSERT_TRUE(a.is_text()) << size;
        EXPECT_EQ(a.text(), text) << size;
        // The copy is taken before the move, so a long text has two holders when one of them is
        // given up.
        Value copy = a;
        Value moved = std::move(a);
        EXPECT_EQ(copy, moved) << size;
        EXPECT_EQ(moved.text(), text) << size;
        EXPECT_TRUE(a.is_empty()) << size;  // a moved-from value is empty
        copy = Value(2.5);                  // drops its share; moved keeps the text
        EXPECT_EQ(moved.text(), text) << size;
        // Moving a value onto itself must not release the text it is about to take.
        moved = moved;
        EXPECT_EQ(moved.text(), text) << size;
        // At size 15 this compares an inline text with a shared one of 16 bytes.
        EXPECT_NE(Value(text), Value(text + "y")) << size;
    }
}

TEST(Value, KindsCompareByKindAndPayload) {
    EXPECT_EQ(Value(), Value(Empty{}));
    EXPECT_NE(Value(), Value(""));  // an empty text is a text
    // Equality never converts between kinds: 0.0 is not false and 1.0 is not "1".
    EXPECT_NE(Value(0.0), Value(false));
    EXPECT_NE(Value(1.0), Value("1"));
    EXPECT_EQ(Value("瓶"), Value(std::string("瓶")));
    EXPECT_EQ(Value(ErrorCode::Div0).error(), ErrorCode::Div0);
    EXPECT_NE(Value(ErrorCode::Div0), Value(ErrorCode::NA));
    EXPECT_TRUE(Value(true).boolean());
    EXPECT_EQ(Value(-3.25).if_number(), -3.25);
    // Unlike number_of, if_number does not parse text, so "3" yields nothing.
    EXPECT_FALSE(Value("3").if_number());
}
