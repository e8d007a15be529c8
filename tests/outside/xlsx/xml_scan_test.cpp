// The scanner that reads rows and shared strings without a DOM: every shape of cell and string
// reads as pugixml reads it, and what the scanner refuses (comments, CDATA, unknown entities, line
// ends, tags it cannot close) goes to pugixml from that row or item on, damage included.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "outside/sheet/error.h"
#include "outside/xlsx/xlsx.h"
#include "outside/xlsx/xml_scan.h"
#include "package_parts.h"
#include "tests/outside/sheet/sample_workbooks.h"
#include "tests/support/test_files.h"

namespace {

using sheet::ErrorCode;
using sheet::Value;

// A package whose first sheet holds `rows` in its sheetData and whose shared strings are `items`;
// the styles have a bold format at index 1.
std::string package(const std::string& rows, const std::string& items = "<si><t>零</t></si><si><t>一</t></si>",
                    const std::string& before_rows = "") {
    // Starts from a workbook the writer made, so content types, relationships and styles already
    // fit together and two parts alone need replacing. The text cell is there for the shared
    // strings part, and the bold cell for the second cell format, which the rows below use as
    // s="1".
    sheet::Workbook wb = sheet::Workbook::with_one_sheet("Sheet1");
    wb.sheet(1).set_value(1, 1, std::string("text"));
    wb.sheet(1).set_value(1, 2, 1.0);
    wb.sheet(1).format({1, 2, 1, 2}, [](sheet::Style& s) { s.font.bold = true; });
    auto parts = xlsx_test::parts_of(xlsx::write_workbook(wb));
    // Binds the prefix x to the same namespace as the unprefixed names, so rows may be spelled
    // <row> or <x:row>. The text in before_rows lands between the start of the worksheet and its
    // sheetData, where a dimension belongs.
    parts["xl/worksheets/sheet1.xml"] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/"
        "2006/main\" xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" + before_rows + "<sheetData>" +
        rows + "</sheetData></worksheet>";
    // The items are numbered from 0 in the order given, and the cells of type s refer to them by
    // that number.
    parts["xl/sharedStrings.xml"] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/"
        "main\">" + items + "</sst>";
    return xlsx_test::package_of(parts);
}

// The choice between scanner and DOM is a switch outside the workbook, so it has to be set back to
// scanning on both ways out. Without the reset in the catch, a damaged package read with the DOM
// would leave the scanner off for later tests, which would then compare the DOM with itself. The
// exception goes on unchanged to the caller.
sheet::Workbook read(const std::string& bytes, bool scanning) {
    xlsx::set_scanning(scanning);
    try {
        sheet::Workbook wb = xlsx::read_workbook(bytes);
        xlsx::set_scanning(true);
        return wb;
    } catch (...) {
        xlsx::set_scanning(true);
        throw;
    }
}

// One case of the table below. The rows go into sheetData as they stand, and the default items
// give index 0 and index 1 a text each, so a cell pointing at either one works without more
// set-up.
struct Shape {
    const char* name;
    std::string rows;
    int row, col;  // a cell that shows the shape
    Value expected;
    std::string items = "<si><t>零</t></si><si><t>一</t></si>";
};

// Some expected values need a second look. In an escape the result is not read again, so
// _x005F_x0041_ gives the literal _x0041_ and not A. Cells and rows without r follow on from the
// last one: after C2 comes D2, column 4. A run counts its first <t> alone, so the x after 可乐 is
// dropped, while <t> elements directly in an item are joined to ab. Phonetic text is left out. The
// date 2024-03-05 is day 45356 in the 1900 system.
const Shape kShapes[] = {
    {"shared_string", R"(<row r="1"><c r="A1" t="s"><v>1</v></c></row>)", 1, 1, Value("一")},
    {"number", R"(<row r="1"><c r="A1"><v>-12.75</v></c></row>)", 1, 1, Value(-12.75)},
    {"number_typed_n", R"(<row r="1"><c r="A1" t="n"><v>0.1</v></c></row>)", 1, 1, Value(0.1)},
    {"number_with_exponent", R"(<row r="1"><c r="A1"><v>1.5E-3</v></c></row>)", 1, 1, Value(0.0015)},
    {"number_of_sixteen_digits", R"(<row r="1"><c r="A1"><v>1234567890123456</v></c></row>)", 1, 1,
     Value(1234567890123456.0)},
    {"number_with_blanks", R"(<row r="1"><c r="A1"><v> 7 </v></c></row>)", 1, 1, Value(7.0)},
    {"empty_v", R"(<row r="1"><c r="A1"><v></v></c><c r="B1"><v/></c></row>)", 1, 1, Value()},
    {"inline_string", R"(<row r="1"><c r="A1" t="inlineStr"><is><t>农夫山泉</t></is></c></row>)", 1, 1,
     Value("农夫山泉")},
    {"inline_string_blank", R"(<row r="1"><c r="A1" t="inlineStr"><is><t xml:space="preserve">  </t></is></c></row>)",
     1, 1, Value("  ")},
    {"inline_string_without_is", R"(<row r="1"><c r="A1" t="inlineStr"/></row>)", 1, 1, Value("")},
    {"inline_rich_runs",
     R"(<row r="1"><c r="A1" t="inlineStr"><is><r><rPr><b/><sz val="11"/></rPr><t>可口</t></r>)"
     R"(<r><t>可乐</t><t>x</t></r><rPh sb="0" eb="1"><t>ke</t></rPh><phoneticPr fontId="1"/></is></c></row>)",
     1, 1, Value("可口可乐")},
    {"entities",
     R"(<row r="1"><c r="A1" t="inlineStr"><is><t>a&lt;b&gt;&amp;&quot;&apos;&#26143;&#x6CB3;z</t></is></c></row>)", 1, 1,
     Value("a<b>&\"'星河z")},
    {"escape_for_a_control_character", R"(<row r="1"><c r="A1" t="str"><v>a_x000A_b_x005F_x0041_</v></c></row>)", 1, 1,
     Value("a\nb_x0041_")},
    {"formula_with_cached_text", R"(<row r="1"><c r="A1" t="str"><f>"a"&amp;"b"</f><v>ab</v></c></row>)", 1, 1,
     Value("ab")},
    {"formula_shared", R"(<row r="1"><c r="A1"><f t="shared" ref="A1:A2" si="0"/><v>3</v></c></row>)", 1, 1,
     Value(3.0)},
    {"boolean", R"(<row r="1"><c r="A1" t="b"><v>1</v></c><c r="B1" t="b"><v>0</v></c></row>)", 1, 2, Value(false)},
    {"error", R"(<row r="1"><c r="A1" t="e"><v>#DIV/0!</v></c></row>)", 1, 1, Value(ErrorCode::Div0)},
    {"date", R"(<row r="1"><c r="A1" t="d"><v>2024-03-05T00:00:00</v></c></row>)", 1, 1, Value(45356.0)},
    {"missing_references", R"(<row><c><v>1</v></c><c><v>2</v></c></row><row><c/><c r="C2"/><c><v>3</v></c></row>)", 2, 4,
     Value(3.0)},
    {"styles_and_row_attributes",
     R"(<row r="2" spans="1:3" s="1" customFormat="1" ht="30" customHeight="1" hidden="1" x14ac:dyDescent="0.25">)"
     R"(<c r="B2" s="1"><v>5</v></c><c r="C2" s="99"/></row>)",
     2, 2, Value(5.0)},
    {"prefixed_names", R"(<x:row r="1"><x:c r="A1" t="s"><x:v>0</x:v></x:c></x:row>)", 1, 1, Value("零")},
    {"pretty_printed",
     "\n  <row r=\"1\" >\n    <c r = 'A1' t='s' >\n      <v>1</v>\n    </c >\n  </row>\n  <row r=\"3\"/>\n", 1, 1,
     Value("一")},
    {"first_of_two_attributes", R"(<row r="1"><c r="A1" t="s" t="n"><v>1</v><v>0</v></c></row>)", 1, 1, Value("一")},
    {"cell_with_a_longer_attribute_name", R"(<row r="1"><c r="A1" cm="1" t="s"><v>1</v></c></row>)", 1, 1, Value("一")},
    {"value_end_tag_with_a_blank", R"(<row r="1"><c r="A1" t="s"><v>1</v ></c></row>)", 1, 1, Value("一")},
    {"value_with_an_entity", R"(<row r="1"><c r="A1" t="str"><v>a&amp;&#49;</v></c><c r="B1"/></row>)", 1, 1,
     Value("a&1")},
    // What the scanner refuses, pugixml reads.
    {"comment_between_cells", R"(<row r="1"><c r="A1"><v>1</v></c><!-- note --><c><v>2</v></c></row>)", 1, 2, Value(2.0)},
    {"cdata", R"(<row r="1"><c r="A1" t="str"><v><![CDATA[<b>]]></v></c></row>)", 1, 1, Value("<b>")},
    {"unknown_entity", R"(<row r="1"><c r="A1" t="inlineStr"><is><t>a&nbsp;b</t></is></c></row>)", 1, 1,
     Value("a&nbsp;b")},
    {"line_end", "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a\r\nb\rc</t></is></c></row>", 1, 1, Value("a\nb\nc")},
    {"attribute_with_an_entity", R"(<row r="1"><c r="&#65;1" t="s"><v>0</v></c></row>)", 1, 1, Value("零")},
    {"attribute_with_a_tab", "<row r=\"1\" spans=\"1:\t2\"><c r=\"A1\"><v>4</v></c></row>", 1, 1, Value(4.0)},
    {"other_element_in_a_row", R"(<row r="1"><c r="A1"><v>1</v></c><extLst><ext uri="x"/></extLst><c><v>2</v></c></row>)",
     1, 2, Value(2.0)},
    {"other_element_between_rows", R"(<row r="1"/><foo/><row><c><v>8</v></c></row>)", 2, 1, Value(8.0)},
    // Shared strings of every shape.
    {"shared_rich_and_phonetic", R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)", 1, 1, Value("加多宝"),
     R"(<si><r><rPr><rFont val="宋体"/></rPr><t>加多</t></r><r><t xml:space="preserve">宝</t></r><rPh sb="0" eb="2"><t>jia</t></rPh></si>)"},
    {"shared_entities_and_escapes", R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)", 1, 1, Value("<\"_x\t'"),
     R"(<si><t>&lt;&quot;_x005F_x_x0009_&apos;</t></si>)"},
    {"shared_empty", R"(<row r="1"><c r="A1" t="s"><v>1</v></c></row>)", 1, 1, Value(""), "<si/><si><t/></si>"},
    {"shared_empty_text", R"(<row r="1"><c r="A1" t="s"><v>1</v></c></row>)", 1, 1, Value(""), "<si><t>x</t></si><si><t></t></si>"},
    {"shared_two_texts", R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)", 1, 1, Value("ab"), "<si><t>a</t><t>b</t></si>"},
    {"shared_comment", R"(<row r="1"><c r="A1" t="s"><v>1</v></c></row>)", 1, 1, Value("b"),
     "<si><t>a</t></si><!-- c --><si><t>b</t></si>"},
};

class ScannedShape : public testing::TestWithParam<Shape> {};

// The expected value is checked on the scanned workbook, and the comparison then ties the rest of
// it to the DOM's reading. Both are needed: the value shows that the shape was understood, and the
// comparison shows other cells, styles and row settings going astray.
TEST_P(ScannedShape, ReadsAsTheDomReadsIt) {
    const Shape& shape = GetParam();
    const std::string bytes = package(shape.rows, shape.items);
    sheet::Workbook dom = read(bytes, false), scanned = read(bytes, true);
    EXPECT_EQ(scanned.sheet(1).value(shape.row, shape.col), shape.expected);
    EXPECT_EQ(sheet_test::difference(dom, scanned), "");
}

// The prefix sets these apart from the plain tests that also use the name ScannedShape. The
// shape's name ends the test name, so it has to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Xlsx, ScannedShape, testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScannedShape, RowAttributesAndStylesAreKept) {
    // Finds the shape by its name and uses the result at once, so renaming or removing that entry
    // of the table means changing this line as well.
    const sheet::Workbook wb = read(package(std::find_if(std::begin(kShapes), std::end(kShapes), [](const Shape& s) {
                                                return std::string(s.name) == "styles_and_row_attributes";
                                            })->rows),
                                    true);
    const sheet::Sheet& s = wb.sheet(1);
    EXPECT_EQ(s.row_height(2), 30.0);
    EXPECT_TRUE(s.row_hidden(2));
    EXPECT_TRUE(s.style(2, 2).font.bold);  // s="1"
    // The row has no cell at A2, so the bold can come from nowhere but the s="1" on the row
    // itself.
    EXPECT_TRUE(s.style(2, 1).font.bold);  // the row's format
    EXPECT_FALSE(s.style(2, 3).font.bold);  // an index past the styles is Normal
}

// Damage reads as the same error both ways, wherever the scanner stops: the DOM reads the run again.
const std::pair<const char*, std::string> kDamaged[] = {
    {"end_tag_of_another_name", R"(<row r="1"><c r="A1"><v>1</x></c></row>)"},
    {"cell_never_closed", R"(<row r="1"><c r="A1"><v>1</v></row>)"},
    {"attributes_run_together", R"(<row r="1"><c r="A1"t="s"><v>1</v></c></row>)"},
    {"attribute_without_a_value", R"(<row r="1"><c r><v>1</v></c></row>)"},
    {"number_that_is_not_one", R"(<row r="1"><c r="A1"><v>12abc</v></c></row>)"},
    {"shared_string_out_of_range", R"(<row r="1"><c r="A1" t="s"><v>2</v></c></row>)"},
    {"unknown_cell_type", R"(<row r="1"><c r="A1" t="q"><v>1</v></c></row>)"},
    {"row_zero", R"(<row r="0"/>)"},
    {"malformed_reference", R"(<row r="1"><c r="1A"><v>1</v></c></row>)"},
};

// Reads each damaged package both ways and compares error number and description, so falling back
// from the scanner must not change what the user is told. In the table, the shared string index 2
// is the first one out of range, because the default items end at 1.
TEST(ScannedDamage, GivesTheDomsError) {
    for (const auto& [name, rows] : kDamaged) {
        const std::string bytes = package(rows);
        // Indexed by the bool: 0 holds the DOM's result and 1 the scanner's.
        std::string errors[2];
        for (bool scanning : {false, true}) {
            try {
                read(bytes, scanning);
                // Stands in for an error when the read succeeds, so the first expectation below
                // can tell that the DOM refused the package. Without it, two readings that both
                // accepted the damage would count as equal.
                errors[scanning] = "read without error";
            } catch (const sheet::WorkbookError& e) {
                errors[scanning] = std::to_string(e.number()) + " " + e.description();
            }
        }
        EXPECT_NE(errors[0], "read without error") << name;
        EXPECT_EQ(errors[1], errors[0]) << name;
    }
}

// Runs are cut every 16 KB: refusals in the middle of a run, rows split over pieces of the
// inflated part, and the scanner taking up again in the next run.
TEST(ScannedShape, LargeSheetWithRefusalsHereAndThere) {
    std::string rows, items;
    // Items 0, 700, 1400, 2100 and 2800 carry an entity and are followed by a comment, which the
    // scanner refuses, so it has to hand over several times within the shared strings too.
    for (int i = 0; i < 3000; ++i) items += "<si><t>商品" + std::to_string(i) + (i % 700 == 0 ? "&amp;</t><!--x-->" : "</t>") + "</si>";
    for (int r = 1; r <= 6000; ++r) {
        // Row r points at item r % 3000, so each item is used twice. The second and third cells
        // have no reference and take columns B and C by position. Quarters are exact in binary and
        // in the six decimals to_string prints, so B loses nothing.
        rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) + "\" t=\"s\"><v>" +
                std::to_string(r % 3000) + "</v></c><c s=\"1\"><v>" + std::to_string(r * 0.25) + "</v></c>";
        // Puts a comment between the second and third cells of rows 997, 1994 and so on up to
        // 5982, so the refusal falls inside a row that the scanner has already begun.
        if (r % 997 == 0) rows += "<!-- refused -->";
        rows += "<c t=\"inlineStr\"><is><t>行" + std::to_string(r) + "</t></is></c></row>";
    }
    const std::string bytes = package(rows, items);
    sheet::Workbook dom = read(bytes, false), scanned = read(bytes, true);
    // Row 5999 gives 5999 - 3000 = item 2999, the last one, and row 4200 gives item 1200. An item
    // lost or doubled around a comment would shift these texts.
    EXPECT_EQ(scanned.sheet(1).value(5999, 1), Value("商品2999"));
    EXPECT_EQ(scanned.sheet(1).value(4200, 1), Value("商品1200"));
    // Row 1994 is twice 997, so this cell is one that comes right after a comment.
    EXPECT_EQ(scanned.sheet(1).value(1994, 3), Value("行1994"));
    EXPECT_EQ(sheet_test::difference(dom, scanned), "");
}

// The rows a sheet states in <dimension> are room made ahead, never rows: a statement that is
// false, or far larger than the text, reads as the rows there are.
TEST(ScannedShape, DimensionIsOnlyAHint) {
    // The three statements promise far more rows than there are, name a single cell while using
    // the prefix, and give a reference that cannot be read. None of them may change the result or
    // raise an error.
    for (const char* dimension : {"<dimension ref=\"A1:C1048576\"/>", "<x:dimension ref=\"B2\"/>", "<dimension ref=\"x\"/>"}) {
        const sheet::Workbook wb = read(package(R"(<row r="1"><c><v>1</v></c></row><row r="2"><c><v>2</v></c></row>)",
                                               "<si><t>零</t></si>", dimension),
                                       true);
        EXPECT_EQ(wb.sheet(1).last_row(), 2) << dimension;
        EXPECT_EQ(wb.sheet(1).value(2, 1), Value(2.0)) << dimension;
    }
}

// The files other programs wrote and our own sample workbooks read alike both ways.
TEST(ScannedShape, FixturesAndSamplesReadAlike) {
    // There are no expected values for these files; the DOM's reading is the measure. Each name is
    // completed to a file such as openpyxl_made.xlsx.
    std::vector<std::string> files;
    for (const char* name : {"openpyxl", "libreoffice", "gnumeric"})
        files.push_back(test_support::read_file("tests/outside/xlsx/fixtures/" + std::string(name) + "_made.xlsx"));
    files.push_back(xlsx::write_workbook(sheet_test::print_table()));
    // The two reads may run in either order, as C++ does not fix the order of arguments. That does
    // no harm, because each call sets the switch for itself and sets it back.
    for (const std::string& bytes : files) EXPECT_EQ(sheet_test::difference(read(bytes, false), read(bytes, true)), "");
}

// The scanner itself: what it takes (and reads as pugixml would) and what it leaves to pugixml.
struct Piece {
    const char* xml;
    // False means that the scanner must refuse the element; the text is then left unchecked.
    bool taken;
    std::string text;  // the element's text, joined for <si>/<is>
};

// The refused number references lie at the edges of what XML allows: 0 is no character, D800 is
// half of a surrogate pair, and 1114112 is 0x110000, one past the last code point. Among those
// taken, &#49; and &#x32; give 1 and 2. Stray text between the elements of an item, an end tag of
// another name and input that stops early are refused too, while phonetic text and a run's second
// <t> are passed over without refusing the item.
const Piece kPieces[] = {
    {"<v>12.5</v>", true, "12.5"},
    {"<v/>", true, ""},
    {"<x:v >a&amp;&lt;&gt;&quot;&apos;&#49;&#x32;&#X33;</x:v >", false, ""},  // "&#X" is not a reference
    {"<x:v >a&amp;&lt;&gt;&quot;&apos;&#49;&#x32;</x:v >", true, "a&<>\"'12"},
    {"<v>\xE5\x86\x9C\t\n</v>", true, "\xE5\x86\x9C\t\n"},
    {"<v>a&#0;</v>", false, ""},
    {"<v>&#xD800;</v>", false, ""},
    {"<v>&#1114112;</v>", false, ""},
    {"<v>a&b</v>", false, ""},
    {"<v>a\rb</v>", false, ""},
    {"<v>a<!--c--></v>", false, ""},
    {"<v>a</w>", false, ""},
    {"<v>a</v", false, ""},
    {"<v>a", false, ""},
    {"<si><t>农夫</t><t xml:space='preserve'> 山泉</t></si>", true, "农夫 山泉"},
    {"<si><r><rPr><b/><color rgb=\"FF0000\"/></rPr><t>可口</t><t>x</t></r><r><t>可乐</t></r><rPh><t>k</t></rPh></si>", true,
     "可口可乐"},
    {"<si><t>a</t>b</si>", false, ""},
    {"<si><t>a</t><r><t>b</t></si>", false, ""},
    {"<si><t>a</t><![CDATA[b]]></si>", false, ""},
    {"<si><t>a</t><?pi?></si>", false, ""},
};

// Follows the order of calls the scanner needs: start_tag reads the opening tag, and the method
// that reads the content is given that tag. Each piece opens with a tag the scanner takes, so a
// refusal has to come from the content.
TEST(XmlScan, TakesWhatItKnowsAndLeavesTheRest) {
    for (const Piece& piece : kPieces) {
        const std::string xml = piece.xml;
        xlsx::XmlScan scan(xml.data(), xml.data() + xml.size());
        xlsx::ScanTag tag;
        ASSERT_TRUE(scan.start_tag(tag)) << xml;
        std::string scratch, joined;
        // Only a view, so xml, scratch and joined have to live until the comparison below.
        std::string_view text;
        const bool taken = xlsx::named(tag.local, "si") ? scan.string_item(tag, joined)
                                                        : scan.text_element(tag, scratch, text);
        // Set after the call, because joined may move its storage while it grows and a view taken
        // earlier would be left dangling.
        if (xlsx::named(tag.local, "si")) text = joined;
        EXPECT_EQ(taken, piece.taken) << xml;
        if (taken) {
            EXPECT_EQ(text, piece.text) << xml;
            // The scanner must have gone past the end tag as well; stopping short of it would
            // upset the reading of the next element.
            EXPECT_TRUE(scan.at_end()) << xml;
        }
    }
}

// The later members have defaults so that a refused tag can be given by its text and false alone.
struct TagCase {
    const char* xml;
    bool taken;
    const char* local = "";
    bool empty = false;
    const char* r = nullptr;  // the r attribute, nullptr when absent
};

// The name is cut at its first colon, so a:b:c gives b:c, and an attribute x:r is found as r. Of
// two attributes with one name the first wins, D4 here. Refused are attributes with no blank
// between them, values holding an entity, a tab or a <, values missing or unquoted, a blank
// between / and >, a tag cut short, a comment, and a name that begins outside ASCII.
const TagCase kTags[] = {
    {"<c r=\"A1\" s=\"2\" t=\"s\">", true, "c", false, "A1"},
    {"<x:c x:r='B7'/>", true, "c", true, "B7"},
    {"<c\n r = \"C3\"\t/>", true, "c", true, "C3"},
    {"<c t=\"it's\" r=\"D4\" r=\"E5\">", true, "c", false, "D4"},
    {"<c s=\"1\">", true, "c", false, nullptr},
    {"<a:b:c r=\"A1\">", true, "b:c", false, "A1"},
    {"<c r=\"A1\"t=\"s\">", false},
    {"<c r=\"&#65;1\">", false},
    {"<c r=\"A\t1\">", false},
    {"<c r=\"A<1\">", false},
    {"<c r>", false},
    {"<c r=A1>", false},
    {"<c / >", false},
    {"<c", false},
    {"<!-- c -->", false},
    {"<\xE5\x90\x8D/>", false},
};

TEST(XmlScan, StartTags) {
    for (const TagCase& t : kTags) {
        const std::string xml = t.xml;
        xlsx::XmlScan scan(xml.data(), xml.data() + xml.size());
        xlsx::ScanTag tag;
        EXPECT_EQ(scan.start_tag(tag), t.taken) << xml;
        // After a refusal the tag's members say nothing, so they are not compared.
        if (!t.taken) continue;
        EXPECT_EQ(tag.local, t.local) << xml;
        EXPECT_EQ(tag.empty, t.empty) << xml;
        const std::string_view r = tag.attribute("r");
        // A null data pointer marks an absent attribute. Comparing with "" would not do, since a
        // string_view with no data and one over an empty value are equal.
        EXPECT_EQ(r.data() != nullptr, t.r != nullptr) << xml;
        // Guards the comparison, because a string_view must not be made from a null pointer.
        if (t.r) {
            EXPECT_EQ(r, t.r) << xml;
        }
        EXPECT_TRUE(scan.at_end()) << xml;
    }
}

TEST(XmlScan, SkipsElementsOfAnyDepthClosedByTheirOwnNames) {
    // In the third case start and end tags balance in number but cross each other, so a scanner
    // that counted depth alone would take it. The fourth ends with elements still open, and the
    // fifth holds a comment, which is refused at any depth.
    const std::pair<const char*, bool> cases[] = {
        {"<f t=\"shared\">SUM(A1:A2)&amp;<g><h/>x<i a=\"1\">y</i></g></f>", true},
        {"<f/>", true},
        {"<f><g></f></g>", false},
        {"<f><g>", false},
        {"<f><!-- c --></f>", false},
    };
    for (const auto& [xml_text, taken] : cases) {
        const std::string xml = xml_text;
        xlsx::XmlScan scan(xml.data(), xml.data() + xml.size());
        xlsx::ScanTag tag;
        ASSERT_TRUE(scan.start_tag(tag)) << xml;
        // The start tag has already been read, so skip_element goes on from the content. For <f/>
        // there is no content and no end tag, and the scanner is at the end without moving.
        EXPECT_EQ(scan.skip_element(tag), taken) << xml;
        if (taken) {
            EXPECT_TRUE(scan.at_end()) << xml;
        }
    }
}

}  // namespace
