// What Excel enforces and LibreOffice forgives, checked on the parts we write: the order of
// children, required attributes, names and lengths within Excel's limits.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstring>
#include <vector>

#include "outside/sheet/error.h"
#include "outside/xlsx/xlsx.h"
#include "package_parts.h"
#include "tests/outside/sheet/sample_workbooks.h"

namespace {

// Reads four bytes, lowest first, so 50 4b 03 04 gives 0x04034b50. Each byte goes through uint8_t
// because char may be signed and would smear its sign over the higher bits. The top byte is
// widened before the shift, as 0x80 << 24 does not fit an int. The caller keeps at + 3 inside the
// string.
std::uint32_t u32(const std::string& b, std::size_t at) {
    return std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8 | std::uint8_t(b[at + 2]) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}
std::uint16_t u16(const std::string& b, std::size_t at) { return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8); }

// Keeps elements and drops text and comments, so in_order compares names alone.
std::vector<std::string> children(const pugi::xml_node& n) {
    std::vector<std::string> names;
    for (pugi::xml_node c : n.children())
        if (c.type() == pugi::node_element) names.push_back(c.name());
    return names;
}

// True when `names` appear in the order of `sequence` (each name at most as often as listed).
bool in_order(const std::vector<std::string>& names, const std::vector<std::string>& sequence) {
    // The position never moves back, and that is what makes order count. With the sequence a, b, c
    // the names a, c pass, while c, a fails because the search for a starts at c and runs off the
    // end.
    std::size_t at = 0;
    for (const std::string& n : names) {
        while (at < sequence.size() && sequence[at] != n) ++at;
        // A name that is not in the sequence at all ends here too.
        if (at == sequence.size()) return false;
    }
    return true;
}

// Writes one workbook afresh for each test and keeps it in two forms: bytes for checks on the zip
// structure itself, and parts for checks on the XML inside.
class Package : public testing::Test {
protected:
    void SetUp() override {
        sheet::Workbook wb = sheet_test::print_table();
        // A second sheet with one cell, B3, so the tests that walk the parts meet more than one
        // worksheet.
        wb.add_sheet("第二页").set_value(3, 2, std::string("x"));
        bytes = xlsx::write_workbook(wb);
        parts = xlsx_test::parts_of(bytes);
    }
    // A part that is absent makes at() throw, which fails the test; text that does not parse is
    // reported with the part's name. Nodes point into the returned document, so callers hold it in
    // a variable for as long as they use them.
    pugi::xml_document xml(const std::string& part) {
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_string(parts.at(part).c_str())) << part;
        return doc;
    }
    std::string bytes;
    std::map<std::string, std::string> parts;
};

// Walks the local headers from offset 0, each being 30 fixed bytes, the name, the extra field and
// the compressed data. The walk needs the sizes in the header itself: were they put off to a data
// descriptor, the next header could not be found from here.
TEST_F(Package, ZipEntriesAreDeflatedWithSizesUpFrontAndWithoutZip64) {
    std::size_t at = 0, entries = 0;
    while (u32(bytes, at) == 0x04034b50) {
        std::uint16_t flags = u16(bytes, at + 6), method = u16(bytes, at + 8);
        std::uint32_t compressed = u32(bytes, at + 18);
        std::uint16_t name_len = u16(bytes, at + 26), extra_len = u16(bytes, at + 28);
        std::string name = bytes.substr(at + 30, name_len);
        EXPECT_EQ(flags & 0x0008, 0) << name << ": data descriptor";
        EXPECT_EQ(method, 8) << name;
        EXPECT_NE(name[0], '/') << name;
        // The extra field is a run of records, each a two-byte id, a two-byte length and the data,
        // so the step is 4 plus the length.
        for (std::size_t e = at + 30 + name_len; e + 4 <= at + 30 + name_len + extra_len; e += 4 + u16(bytes, e + 2))
            EXPECT_NE(u16(bytes, e), 0x0001) << name << ": Zip64 extra field";
        // A name of 11 bytes, no extra field and 200 bytes of data put the next header 241 bytes
        // on.
        at += 30 + name_len + extra_len + compressed;
        ++entries;
    }
    // The map holds a name once, so an entry written twice would make the count larger than the
    // map.
    EXPECT_EQ(entries, parts.size());
    EXPECT_EQ(u32(bytes, at), 0x02014b50u) << "central directory follows the entries";
}

// Content types are looked up by node, relationships by plain text search in the two .rels parts
// joined together, which is enough to show that something points at the part.
TEST_F(Package, EveryPartHasAContentTypeAndARelationship) {
    pugi::xml_document doc = xml("[Content_Types].xml");
    pugi::xml_node types = doc.child("Types");
    std::string rels = parts.at("xl/_rels/workbook.xml.rels") + parts.at("_rels/.rels");
    for (const auto& [name, data] : parts) {
        if (name == "[Content_Types].xml") continue;
        // Content types name a part from the root with a leading slash, which the zip entry does
        // not have. The .rels parts may be covered by their extension instead.
        bool typed = types.find_child_by_attribute("Override", "PartName", ("/" + name).c_str()) ||
                     (name.ends_with(".rels") && types.find_child_by_attribute("Default", "Extension", "rels"));
        EXPECT_TRUE(typed) << name;
        if (!name.ends_with(".rels")) {
            // Targets are relative, so the first folder is cut off: xl/styles.xml is sought as
            // styles.xml. For a name without a slash, npos + 1 wraps to 0 and the whole name is
            // sought.
            EXPECT_NE(rels.find(name.substr(name.find('/') + 1)), std::string::npos) << name;
        }
    }
}

TEST_F(Package, WorksheetFollowsTheSchemaOrder) {
    const std::vector<std::string> ct_worksheet = {
        "sheetPr", "dimension", "sheetViews", "sheetFormatPr", "cols", "sheetData", "sheetCalcPr", "sheetProtection",
        "protectedRanges", "scenarios", "autoFilter", "sortState", "dataConsolidate", "customSheetViews",
        "mergeCells", "phoneticPr", "conditionalFormatting", "dataValidations", "hyperlinks", "printOptions",
        "pageMargins", "pageSetup", "headerFooter", "rowBreaks", "colBreaks"};
    pugi::xml_document doc = xml("xl/worksheets/sheet1.xml");
    pugi::xml_node ws = doc.child("worksheet");
    auto names = children(ws);
    EXPECT_TRUE(in_order(names, ct_worksheet));
    for (const char* needed : {"sheetPr", "dimension", "cols", "mergeCells", "printOptions", "pageMargins", "pageSetup", "headerFooter"})
        EXPECT_TRUE(ws.child(needed)) << needed;
    EXPECT_TRUE(ws.child("sheetFormatPr").attribute("defaultRowHeight")) << "Excel refuses sheetFormatPr without it";
    EXPECT_STREQ(ws.child("sheetPr").child("pageSetUpPr").attribute("fitToPage").value(), "1");
    // Ten columns, and twelve rows made of the title, the headers and ten lines of data.
    EXPECT_STREQ(ws.child("dimension").attribute("ref").value(), "A1:J12");
    for (const char* margin : {"left", "right", "top", "bottom", "header", "footer"})
        EXPECT_TRUE(ws.child("pageMargins").attribute(margin)) << margin;
    // The attribute has to be written out, because the schema's default is 1, which would squeeze
    // the table onto a single page in height.
    EXPECT_STREQ(ws.child("pageSetup").attribute("fitToHeight").value(), "0");

    int last_row = 0;
    for (pugi::xml_node row : ws.child("sheetData").children("row")) {
        // as_int gives 0 when r is missing, and with last_row starting at 0 such a row fails the
        // next check, as do rows repeated or out of order.
        int r = row.attribute("r").as_int();
        EXPECT_GT(r, last_row);
        last_row = r;
        std::string last_ref;
        int last_col = 0;
        for (pugi::xml_node c : row.children("c")) {
            std::string ref = c.attribute("r").value();
            int col = 0;
            // Reads the letters as a number in base 26 with A as 1 and skips the digits: J12 gives
            // 10, AA3 gives 1 * 26 + 1 = 27.
            for (char ch : ref)
                if (ch >= 'A' && ch <= 'Z') col = col * 26 + (ch - 'A' + 1);
            EXPECT_GT(col, last_col) << ref;
            last_col = col;
        }
        if (row.attribute("ht")) {
            EXPECT_STREQ(row.attribute("customHeight").value(), "1");
        }
    }
    // Also fails when the loop found no rows, since last_row would still be 0.
    EXPECT_EQ(last_row, 12);
}

TEST_F(Package, FooterAmpersandsAreEscapedAndNoEmptyHeaderIsWritten) {
    const std::string& sheet = parts.at("xl/worksheets/sheet1.xml");
    // Each footer code starts with an ampersand, which XML needs as &amp;, while quotes may stand
    // as they are in element text. The piece sought runs from the left section into the start of
    // the centre one.
    EXPECT_NE(sheet.find("<oddFooter>&amp;L&amp;\"宋体,常规\"复查人:&amp;C&amp;\"宋体,常规\"第"), std::string::npos);
    EXPECT_EQ(sheet.find("oddHeader"), std::string::npos);
    EXPECT_EQ(sheet.find("firstFooter"), std::string::npos);
}

TEST_F(Package, StylesKeepTheFixedFillsAndTheSchemaOrder) {
    pugi::xml_document doc = xml("xl/styles.xml");
    pugi::xml_node ss = doc.child("styleSheet");
    EXPECT_TRUE(in_order(children(ss), {"numFmts", "fonts", "fills", "borders", "cellStyleXfs", "cellXfs", "cellStyles",
                                        "dxfs", "tableStyles", "colors"}));
    std::vector<pugi::xml_node> fills;
    for (pugi::xml_node f : ss.child("fills").children("fill")) fills.push_back(f);
    // An assertion that stops the test, because the lines below index the first three fills.
    ASSERT_GE(fills.size(), 3u);
    // Excel takes fills 0 and 1 to be none and gray125 whatever the file says, so the workbook's
    // own fills have to start at index 2.
    EXPECT_STREQ(fills[0].child("patternFill").attribute("patternType").value(), "none");
    EXPECT_STREQ(fills[1].child("patternFill").attribute("patternType").value(), "gray125");
    EXPECT_STREQ(fills[2].child("patternFill").attribute("patternType").value(), "solid");
    EXPECT_TRUE(ss.find_child_by_attribute("cellStyles", "count", "1").child("cellStyle"));
    EXPECT_EQ(ss.child("fills").attribute("count").as_uint(), fills.size());
    EXPECT_EQ(ss.child("cellXfs").attribute("count").as_uint(),
              std::size_t(std::distance(ss.child("cellXfs").children("xf").begin(), ss.child("cellXfs").children("xf").end())));
    // Ids below 164 are kept for built-in formats.
    for (pugi::xml_node f : ss.child("numFmts").children("numFmt")) EXPECT_GE(f.attribute("numFmtId").as_int(), 164);
}

TEST_F(Package, PrintNamesAreSheetScopedWithDollarSigns) {
    pugi::xml_document doc = xml("xl/workbook.xml");
    pugi::xml_node wb = doc.child("workbook");
    EXPECT_TRUE(in_order(children(wb), {"fileVersion", "fileSharing", "workbookPr", "workbookProtection", "bookViews",
                                        "sheets", "functionGroups", "externalReferences", "definedNames", "calcPr"}));
    pugi::xml_node titles = wb.child("definedNames").find_child_by_attribute("definedName", "name", "_xlnm.Print_Titles");
    pugi::xml_node area = wb.child("definedNames").find_child_by_attribute("definedName", "name", "_xlnm.Print_Area");
    // localSheetId counts from 0, while the model's sheet(1) is the first sheet.
    EXPECT_STREQ(titles.attribute("localSheetId").value(), "0");
    EXPECT_STREQ(titles.child_value(), "'复查表'!$1:$2");
    EXPECT_STREQ(area.child_value(), "'复查表'!$A$1:$J$12");
}

TEST_F(Package, SharedStringsEscapeWhatXmlCannotCarry) {
    sheet::Workbook wb = sheet::Workbook::with_one_sheet();
    // The literal is split after \x01 because the b would otherwise be read as one more hex digit.
    // The carriage return must be escaped, as an XML parser turns a raw one into a line feed, and
    // the underscore of a literal _x0041_ must be too, or it would read back as the letter A.
    wb.sheet(1).set_value(1, 1, std::string("a\x01" "b\r\n _x0041_ "));
    auto p = xlsx_test::parts_of(xlsx::write_workbook(wb));
    EXPECT_NE(p.at("xl/sharedStrings.xml").find("<t xml:space=\"preserve\">a_x0001_b_x000D_\n _x005F_x0041_ </t>"),
              std::string::npos)
        << p.at("xl/sharedStrings.xml");
}

TEST(PackageNames, SheetNamesExcelRefusesAreAnErrorNotARepairPrompt) {
    // The last name has 32 characters, one over Excel's limit of 31.
    for (const char* bad : {"a/b", "[x]", "'quoted'", "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二"}) {
        sheet::Workbook wb = sheet::Workbook::with_one_sheet(bad);
        try {
            xlsx::write_workbook(wb);
            // Reached when the write throws nothing, so a name that is let through is reported by
            // name.
            ADD_FAILURE() << bad;
        } catch (const sheet::WorkbookError& e) {
            EXPECT_EQ(e.number(), sheet::error_number::kWriteFailed);
        }
    }
    sheet::Workbook twice;
    twice.add_sheet("Data");
    // The names differ in case alone, which Excel takes as the same name. Adding the sheet is
    // outside the expectation, so it is the write that has to refuse.
    twice.add_sheet("DATA");
    EXPECT_THROW(xlsx::write_workbook(twice), sheet::WorkbookError);
    // Exactly 31 characters but 93 bytes of UTF-8, so a limit counted in bytes would wrongly
    // refuse it.
    EXPECT_NO_THROW(xlsx::write_workbook(sheet::Workbook::with_one_sheet("一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一")));
}

}  // namespace
