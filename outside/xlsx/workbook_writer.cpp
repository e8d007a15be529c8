/*
 * Writes a Workbook as an xlsx package held in one string. The workbook is checked and its cells
 * counted first, because the content types and relationships, written early, must already say
 * whether a shared strings part follows. Worksheets are then written in order and gather their
 * texts in one SharedStringsWriter, which is written after the last of them. Part names and
 * relationship ids are computed from the sheet's number separately in several functions, so these
 * have to change together.
 */
#include <algorithm>
#include <cctype>

#include "write_failure.h"
#include "ooxml_text.h"
#include "outside/text/unicode.h"
#include "package_names.h"
#include "print_names.h"
#include "styles_part.h"
#include "worksheet_part.h"
#include "xlsx.h"
#include "xml_writer.h"
#include "zip_package.h"

namespace xlsx {

namespace {

// Sheet names Excel accepts [MS-OI29500 2.1.578; XlsxWriter]: 1-31 characters, none of
// []:*?/\, no apostrophe at either end, unique without regard to case.
void check_sheet_names(const sheet::Workbook& wb) {
    // Holds the lower-cased names accepted so far; "Data" and "DATA" both give "data", so the
    // second is refused.
    std::vector<std::string> seen;
    for (int i = 1; i <= wb.sheet_count(); ++i) {
        const std::string& name = wb.sheet(i).name();
        // Length is counted in UTF-16 units, so a character outside the Basic Multilingual Plane
        // counts as two.
        std::size_t length = text::utf16_length(name);
        // The checks below rely on fail_write not returning: front() and back() need a name that
        // is not empty.
        auto bad = [&](std::string why) { fail_write("工作表名“" + name + "”" + why); };
        if (length == 0 || length > 31) bad("应为 1 到 31 个字符");
        if (name.find_first_of("[]:*?/\\") != std::string::npos) bad("含有不允许的字符 [ ] : * ? / \\");
        if (name.front() == '\'' || name.back() == '\'') bad("不能以单引号开头或结尾");
        std::string key = text::lower_ascii(name);
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) bad("重复");
        seen.push_back(key);
    }
}

// Declares a content type for the parts write_workbook adds. Sheet names here must match those
// given to package.begin, apart from the leading slash that PartName needs.
std::string content_types(int sheets, bool strings) {
    std::string out;
    XmlWriter x(out);
    x.declaration();
    x.open("Types").attr("xmlns", names::kContentTypes).body();
    x.open("Default").attr("Extension", "rels").attr("ContentType", names::kTypeRelationships).empty();
    x.open("Default").attr("Extension", "xml").attr("ContentType", "application/xml").empty();
    x.open("Override").attr("PartName", "/xl/workbook.xml").attr("ContentType", names::kTypeWorkbook).empty();
    x.open("Override").attr("PartName", "/xl/styles.xml").attr("ContentType", names::kTypeStyles).empty();
    // Declared just when the part is written; an override for an absent part would leave the
    // package inconsistent.
    if (strings)
        x.open("Override").attr("PartName", "/xl/sharedStrings.xml").attr("ContentType", names::kTypeSharedStrings).empty();
    for (int i = 1; i <= sheets; ++i)
        x.open("Override").attr("PartName", "/xl/worksheets/sheet" + std::to_string(i) + ".xml")
            .attr("ContentType", names::kTypeWorksheet).empty();
    x.close("Types");
    return out;
}

// The entry point of the package: a reader starts here to find the workbook part.
std::string root_relationships() {
    std::string out;
    XmlWriter x(out);
    x.declaration();
    x.open("Relationships").attr("xmlns", names::kPackageRelationships).body();
    x.open("Relationship").attr("Id", "rId1").attr("Type", names::kRelOfficeDocument).attr("Target", "xl/workbook.xml").empty();
    x.close("Relationships");
    return out;
}

// Sheets take rId1 to rIdN, styles N+1 and shared strings N+2. With three sheets, styles are rId4
// and strings rId5. workbook_part relies on sheet i having the id rId followed by i. Targets are
// relative to the xl directory.
std::string workbook_relationships(int sheets, bool strings) {
    std::string out;
    XmlWriter x(out);
    x.declaration();
    x.open("Relationships").attr("xmlns", names::kPackageRelationships).body();
    for (int i = 1; i <= sheets; ++i)
        x.open("Relationship").attr("Id", "rId" + std::to_string(i)).attr("Type", names::kRelWorksheet)
            .attr("Target", "worksheets/sheet" + std::to_string(i) + ".xml").empty();
    x.open("Relationship").attr("Id", "rId" + std::to_string(sheets + 1)).attr("Type", names::kRelStyles)
        .attr("Target", "styles.xml").empty();
    if (strings)
        x.open("Relationship").attr("Id", "rId" + std::to_string(sheets + 2)).attr("Type", names::kRelSharedStrings)
            .attr("Target", "sharedStrings.xml").empty();
    x.close("Relationships");
    return out;
}

// Children in CT_Workbook order: workbookPr, bookViews, sheets, definedNames [ECMA-376 Part 1
// §18.2.27]; Excel refuses a part whose children are out of that order.
std::string workbook_part(const sheet::Workbook& wb) {
    std::string out;
    XmlWriter x(out);
    x.declaration();
    x.open("workbook").attr("xmlns", names::kMain).attr("xmlns:r", names::kRelationships).body();
    x.open("workbookPr");
    if (wb.date1904) x.attr("date1904", 1);
    x.empty();
    // The first tab is active, which agrees with write_workbook passing selected for sheet 1
    // alone.
    x.out() += "<bookViews><workbookView activeTab=\"0\"/></bookViews>";
    x.open("sheets").body();
    for (int i = 1; i <= wb.sheet_count(); ++i)
        x.open("sheet").attr("name", wb.sheet(i).name()).attr("sheetId", i).attr("r:id", "rId" + std::to_string(i)).empty();
    x.close("sheets");

    // Collected apart from the main text so that the definedNames element can be left out when no
    // sheet has a print area or titles.
    std::string defined;
    XmlWriter d(defined);
    auto name = [&](const char* builtin, int sheet_index, const std::string& formula) {
        // localSheetId counts from 0, unlike sheetId and the sheet numbers of the loop, hence the
        // i - 1 in the calls.
        d.open("definedName").attr("name", builtin).attr("localSheetId", sheet_index).body();
        d.text(formula);
        d.close("definedName");
    };
    for (int i = 1; i <= wb.sheet_count(); ++i) {
        const sheet::Sheet& s = wb.sheet(i);
        const sheet::PageSetup& p = s.page_setup();
        // Sheet-scoped built-in names, with the $ signs LibreOffice needs to take them as the
        // print area and titles.
        if (p.print_area) name("_xlnm.Print_Area", i - 1, print_area_formula(s.name(), *p.print_area));
        if (p.print_title_rows) name("_xlnm.Print_Titles", i - 1, print_titles_formula(s.name(), *p.print_title_rows));
    }
    if (!defined.empty()) out += "<definedNames>" + defined + "</definedNames>";
    x.close("workbook");
    return out;
}

// What has to be known of the cells before the first part is written.
struct Contents {
    bool texts = false;
    // Sizes the package's reservation at 16 bytes a cell: 100,000 cells add 1.6 million bytes to
    // the fixed 1 MiB.
    std::size_t cells = 0;  // that hold a value
};

Contents contents_of(const sheet::Workbook& wb) {
    Contents all;
    for (int i = 1; i <= wb.sheet_count(); ++i) {
        const sheet::Sheet& s = wb.sheet(i);
        // Rows count from 1, and a row number within the count may have no Row behind it, hence
        // the null test.
        for (int r = 1; r <= s.row_count(); ++r)
            if (const sheet::Row* row = s.row(r))
                for (const sheet::Cell& c : row->cells) {
                    all.texts |= c.value.is_text();
                    all.cells += !c.value.is_empty();
                }
    }
    return all;
}

}  // namespace

// The small parts first, then each worksheet as it is written, then the strings they gathered.
std::string write_workbook(const sheet::Workbook& wb) {
    if (wb.sheet_count() == 0) fail_write("工作簿中没有工作表");
    check_sheet_names(wb);
    Contents contents = contents_of(wb);
    // The single answer used for the content types, the relationships and the part itself, so that
    // the three agree.
    bool has_strings = contents.texts;

    PackageWriter package;
    // Room that is only claimed as the package fills it: deflated, a cell takes about ten bytes.
    package.reserve((std::size_t(1) << 20) + 16 * contents.cells);
    package.add("[Content_Types].xml", content_types(wb.sheet_count(), has_strings));
    package.add("_rels/.rels", root_relationships());
    package.add("xl/workbook.xml", workbook_part(wb));
    package.add("xl/_rels/workbook.xml.rels", workbook_relationships(wb.sheet_count(), has_strings));
    package.add("xl/styles.xml", write_styles(wb.styles()));
    SharedStringsWriter strings;
    // Counts references to strings over the whole workbook, not distinct strings; the sheets add
    // to it in turn.
    std::size_t string_refs = 0;
    for (int i = 1; i <= wb.sheet_count(); ++i) {
        package.begin("xl/worksheets/sheet" + std::to_string(i) + ".xml");
        write_worksheet(wb.sheet(i), i == 1, strings, string_refs, package);
        package.end();
    }
    if (has_strings) {
        package.begin("xl/sharedStrings.xml");
        // Must follow the last worksheet, as both the table and the reference count are complete
        // only then.
        strings.write(string_refs, package);
        package.end();
    }
    return package.finish();
}

}  // namespace xlsx
