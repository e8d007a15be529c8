// UTF-8 and UTF-16, the code pages, charset sniffing and little-endian bytes: the one home of each.
#include <gtest/gtest.h>

#include "outside/text/charset.h"
#include "outside/text/code_pages.h"
#include "outside/text/little_endian.h"
#include "outside/text/unicode.h"

namespace {

// Well-formed byte patterns are not enough: C0 AF would decode to '/', which has a one-byte form,
// ED A0 80 to the surrogate U+D800, and F4 90 80 80 to U+110000, one past the last character. A
// U+FFFD that is really in the input stays valid.
TEST(Utf8, ValidatorRefusesWhatIsNotUtf8) {
    struct Case {
        const char* what;
        std::string bytes;
        bool valid;
    } cases[] = {
        {"ASCII and Chinese", "D:\\星河机场店 2024-03-05 盘点", true},
        {"four bytes at the top of the range", "\xF4\x8F\xBF\xBF", true},
        {"a written U+FFFD", "\xEF\xBF\xBD", true},
        {"overlong '/' in two bytes", "\xC0\xAF", false},
        {"overlong in three bytes", "\xE0\x80\xAF", false},
        {"overlong in four bytes", "\xF0\x80\x80\xAF", false},
        {"an encoded surrogate", "\xED\xA0\x80", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
        {"lead byte F5", "\xF5\x80\x80\x80", false},
        {"byte FF", "a\xFF", false},
        {"a stray continuation byte", "a\x80", false},
        {"a sequence cut off", "a\xE4\xB8", false},
    };
    for (const auto& c : cases) EXPECT_EQ(text::is_valid_utf8(c.bytes), c.valid) << c.what;
}

TEST(Utf8, SliceMayEndInsideACharacterButNowhereElse) {
    const std::string chinese = "盘点盘点";
    // The text is 12 bytes long with three to a character, so the cuts fall on character
    // boundaries and at both places inside each character.
    for (std::size_t cut = 0; cut <= chinese.size(); ++cut)
        EXPECT_TRUE(text::is_valid_utf8_start(chinese.substr(0, cut))) << cut;
    EXPECT_TRUE(text::is_valid_utf8_start("a\xF0\x9F\x98"));
    // The literal is split because a hex escape would take the following 'a' as another digit. C5
    // announces a second byte that CC cannot be, so this is an error in the middle, not a cut at
    // the end.
    EXPECT_FALSE(text::is_valid_utf8_start("\xC5\xCC" "a"));   // GBK, not cut
    EXPECT_FALSE(text::is_valid_utf8_start("\xC5\xCC\xB5\xE3"));
    EXPECT_FALSE(text::is_valid_utf8_start("a\xF5\x80"));       // no character starts with F5
    EXPECT_FALSE(text::is_valid_utf8_start("\xE4\xB8\xAD\x80"));  // one continuation too many
}

TEST(Utf16, RoundTripsAndReplacesMalformedInput) {
    const std::string path = "D:\\星河机场店 2024-03-05 盘点\\\xF0\x9F\x98\x80";
    EXPECT_EQ(text::utf16_to_utf8(text::utf8_to_utf16(path)), path);
    // A character above U+FFFF takes a surrogate pair, hence two units.
    EXPECT_EQ(text::utf8_to_utf16("\xF0\x9F\x98\x80").size(), 2u);
    // Each malformed sequence is one U+FFFD.
    struct Case {
        // C0 AF and ED A0 80 each give one mark, not one for each byte, while a letter that breaks
        // off a sequence is kept: E4 followed by b becomes the mark and then b.
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"a\x80" "b", u"a\uFFFDb"},
        {"a\xE4\xB8", u"a\uFFFD"},
        {"a\xE4" "b", u"a\uFFFDb"},
        {"\xC0\xAF", u"\uFFFD"},
        {"\xED\xA0\x80", u"\uFFFD"},
        {"\xF5" "a", u"\uFFFDa"},
    };
    for (const auto& c : cases) EXPECT_EQ(text::utf8_to_utf16(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(text::utf16_to_utf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
    std::string out;
    // The length 7 is given because the bytes contain a zero, which would end a plain literal. FB
    // 6D is U+6DFB, and 3D D8 00 DE is the pair D83D DE00.
    text::append_utf16le_as_utf8(out, std::string("\xFB\x6D\x3D\xD8\x00\xDE" "a", 7));  // odd byte dropped
    EXPECT_EQ(out, "添\xF0\x9F\x98\x80");
}

TEST(Utf16, LengthsAndPrefixesCountAsExcelDoes) {
    // Two Chinese characters, one letter and a surrogate pair: 2 + 1 + 2 units.
    EXPECT_EQ(text::utf16_length("盘点a\xF0\x9F\x98\x80"), 5u);
    // The count must agree with the converter on malformed input too: here 'a' and one U+FFFD, so
    // 2.
    EXPECT_EQ(text::utf16_length("a\xC0\xAF"), text::utf8_to_utf16("a\xC0\xAF").size());
    // Three units come before the pair, so a limit of 4 falls between its halves and the result
    // stops at 3.
    EXPECT_EQ(text::utf16_prefix("盘点a\xF0\x9F\x98\x80", 4), "盘点a");  // a pair is not split
    EXPECT_EQ(text::utf16_prefix("盘点", 1), "盘");
    EXPECT_EQ(text::utf16_prefix("abc", 10), "abc");
}

TEST(Gbk, ConvertsBothWaysAsCodePage936) {
    struct Case {
        std::string utf8, gbk;
    } cases[] = {
        {"盘点", "\xC5\xCC\xB5\xE3"},
        {"星河机场店 2024-03-05", "\xD0\xC7\xBA\xD3\xBB\xFA\xB3\xA1\xB5\xEA 2024-03-05"},
        {"€", "\x80"},
        {"（）", "\xA3\xA8\xA3\xA9"},
        {"丂", "\x81\x40"},  // first GBK extension character
        {"", ""},
    };
    // Each pair is checked in both directions, so the two conversions must be exact inverses on
    // these texts.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(text::utf8_to_gbk(c.utf8), std::optional<std::string>(c.gbk));
        EXPECT_EQ(text::gbk_to_utf8(c.gbk), c.utf8);
    }
    // What GBK cannot hold gives no result; broken GBK becomes U+FFFD and the text around it stays.
    EXPECT_EQ(text::utf8_to_gbk("a😀b"), std::nullopt);
    // Malformed UTF-8 also gives no result: this direction does not put in a replacement, unlike
    // gbk_to_utf8 below.
    EXPECT_EQ(text::utf8_to_gbk("a\xFF"), std::nullopt);
    EXPECT_EQ(text::gbk_to_utf8("a\xC5"), "a\xEF\xBF\xBD");
    // A space cannot be the second byte of a GBK character, so the lead byte alone is replaced and
    // the space stays.
    EXPECT_EQ(text::gbk_to_utf8("\xC5\x20"), "\xEF\xBF\xBD ");
    EXPECT_EQ(text::gbk_to_utf8("\xFF" "b"), "\xEF\xBF\xBD" "b");
}

TEST(CodePage, DecodesBiff5Strings) {
    EXPECT_EQ(text::decode_code_page("\xC5\xCC\xB5\xE3", 936), "盘点");
    EXPECT_EQ(text::decode_code_page("caf\xE9 \x80", 1252), "café €");
    EXPECT_EQ(text::decode_code_page("\xCF\xF0", 1251), "Пр");
    EXPECT_EQ(text::decode_code_page("\x8E", 10000), "é");
    EXPECT_EQ(text::decode_code_page("\xE9", 4242), "é");  // unknown: Windows' Western page
    // Code page 367 is ASCII, which has no E9, yet the byte is read as in the Western page.
    EXPECT_EQ(text::decode_code_page("\xE9", 367), "é");
    EXPECT_EQ(text::decode_code_page(std::string("\xFB\x6D", 2), 1200), "添");  // Gnumeric's UTF-16LE
}

// The order decides: a mark settles it, then bytes that are valid UTF-8 count as UTF-8, and GBK is
// what remains. to_utf8 leaves the mark out of its result.
TEST(Charset, SniffsMarksThenUtf8ThenGbk) {
    struct Case {
        const char* what;
        std::string bytes;
        text::Charset charset;
        std::string utf8;
    } cases[] = {
        {"UTF-8 with BOM", "\xEF\xBB\xBF盘点", text::Charset::Utf8, "盘点"},
        {"UTF-8 without BOM", "盘点", text::Charset::Utf8, "盘点"},
        {"GBK", "\xC5\xCC\xB5\xE3", text::Charset::Gbk, "盘点"},
        {"UTF-16LE", std::string("\xFF\xFE\xD8\x76\xB9\x70", 6), text::Charset::Utf16LE, "盘点"},
        {"UTF-16BE", std::string("\xFE\xFF\x76\xD8\x70\xB9", 6), text::Charset::Utf16BE, "盘点"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(text::sniff_charset(c.bytes), c.charset);
        EXPECT_EQ(text::to_utf8(c.bytes, c.charset), c.utf8);
    }
    // Judged on a slice that ends inside a character: still UTF-8.
    EXPECT_EQ(text::sniff_charset("盘点\xC5\xCC", 4), text::Charset::Utf8);
    // The 4 limits the judgement to the first four bytes, which are GBK; the UTF-8 after them has
    // no say.
    EXPECT_EQ(text::sniff_charset("\xC5\xCC\xB5\xE3盘点", 4), text::Charset::Gbk);
}

TEST(Charset, DeclarationsNameIt) {
    using text::Charset;
    // The second argument is the answer when no usable declaration is found. GB2312 maps to Gbk,
    // which contains all its characters.
    EXPECT_EQ(text::declared_charset("<?xml version=\"1.0\" encoding=\"GB2312\"?>", Charset::Utf8), Charset::Gbk);
    EXPECT_EQ(text::declared_charset("<meta charset='gbk'>", Charset::Utf8), Charset::Gbk);
    // Names are matched whatever their case, and the charset may stand inside the CONTENT value
    // instead of its own attribute.
    EXPECT_EQ(text::declared_charset("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">",
                                     Charset::Gbk),
              Charset::Utf8);
    EXPECT_EQ(text::declared_charset("<table>", Charset::Gbk), Charset::Gbk);
    // UTF-16 named without a mark is not believed: the bytes would show it.
    EXPECT_EQ(text::declared_charset("<?xml encoding=\"UTF-16\"?>", Charset::Utf8), Charset::Utf8);
    // A UTF-8 mark outweighs a declaration.
    EXPECT_EQ(text::to_utf8("\xEF\xBB\xBF盘", Charset::Gbk), "盘");
}

TEST(LittleEndian, WritesAndReadsTheSameBytesEverywhere) {
    // The 2 puts two zero bytes in front of what is written. size() and the patch offset do not
    // count them, but buffer() includes them, so the payload starts at buffer index 2.
    text::ByteWriter w(2);
    w.u8(0x01);
    w.u16(0x0302);
    w.u32(0x07060504);
    w.u64(0x0F0E0D0C0B0A0908);
    w.utf16(u"盘");
    // Offset 0 is the first written byte: 01 stays and the 02 after it becomes AA, seen at buffer
    // indexes 2 and 3.
    w.patch_u16(0, 0xAA01);
    // 1 + 2 + 4 + 8 bytes and one UTF-16 unit of 2 make 17; the buffer itself holds 19.
    EXPECT_EQ(w.size(), 17u);
    const std::string& b = w.buffer();
    EXPECT_EQ(b.substr(0, 5), std::string("\0\0\x01\xAA\x03", 5));
    // The read starts in the last byte of the u16 and runs into the u32, giving 03 04, or 0x0403.
    // The next two loads start at odd indexes, so loading must not depend on alignment.
    EXPECT_EQ(text::load_u16le(b.data() + 4), 0x0403);
    EXPECT_EQ(text::load_u32le(b.data() + 5), 0x07060504u);
    EXPECT_EQ(text::load_u64le(b.data() + 9), 0x0F0E0D0C0B0A0908u);
    EXPECT_EQ(b.substr(17), "\xD8\x76");
}

}  // namespace
