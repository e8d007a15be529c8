/*
 * Reads an xlsx package into a Workbook by following relationships from the package root to the
 * workbook part and on to theme, styles, shared strings and worksheets. The order counts: styles
 * resolve their colours against the theme, and cells refer to styles and strings by index, so
 * these are loaded before the first sheet. Print areas and titles come last, since they are
 * attached to sheets already read.
 */
#include <map>

#include "outside/reading/read_error.h"
#include "ooxml_text.h"
#include "print_names.h"
#include "styles_part.h"
#include "theme_colours.h"
#include "worksheet_part.h"
#include "xlsx.h"
#include "outside/reading/xml_read.h"
#include "zip_package.h"

namespace xlsx {

using reading::load_xml, reading::is, reading::child, reading::attribute, reading::bool_attr,
    reading::integer_attr, reading::CellPlaces, reading::damaged, reading::too_large;

namespace {

// Counts sheet elements of any kind, chart sheets included.
constexpr int kMaxSheets = 4096;

struct Relationship {
    std::string type;    // the last segment of the type URI: "worksheet", "styles" ...
    std::string target;  // the part name, resolved
};

// Gives the base for relative targets: "xl" for "xl/workbook.xml", empty for a part at the root.
std::string directory_of(std::string_view part) {
    std::size_t slash = part.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(part.substr(0, slash));
}

// For "xl/workbook.xml" this is "xl/_rels/workbook.xml.rels"; for the empty name, which stands for
// the package itself, "_rels/.rels".
std::string rels_part_of(std::string_view part) {
    std::size_t slash = part.rfind('/');
    std::string dir = slash == std::string_view::npos ? "" : std::string(part.substr(0, slash + 1));
    std::string file = std::string(part.substr(slash == std::string_view::npos ? 0 : slash + 1));
    return dir + "_rels/" + file + ".rels";
}

// Maps relationship ids to their targets. A source without a relationships part gives an empty
// map, not an error, and a repeated id keeps its last entry.
std::map<std::string, Relationship> read_relationships(PackageReader& package, std::string_view source_part) {
    std::map<std::string, Relationship> rels;
    std::string part = rels_part_of(source_part);
    std::optional<std::string> xml = package.read(part);
    if (!xml) return rels;
    pugi::xml_document doc;
    load_xml(doc, *xml, part);
    std::string base = directory_of(source_part);
    for (pugi::xml_node r = doc.document_element().first_child(); r; r = r.next_sibling()) {
        if (r.type() != pugi::node_element || !is(r, "Relationship")) continue;
        // An external target lies outside the package, so there is no part to resolve.
        if (std::string_view(attribute(r, "TargetMode").value()) == "External") continue;
        std::string_view type = attribute(r, "Type").value();
        std::size_t slash = type.rfind('/');
        // Keeping just the last segment lets the transitional and strict forms of the type URI
        // compare equal.
        rels[attribute(r, "Id").value()] = {std::string(type.substr(slash == std::string_view::npos ? 0 : slash + 1)),
                                            resolve_part(base, attribute(r, "Target").value())};
    }
    return rels;
}

// Takes the first match in the map's order, which sorts ids as text: "rId10" comes before "rId2".
std::optional<std::string> target_of_type(const std::map<std::string, Relationship>& rels, std::string_view type) {
    for (const auto& [id, r] : rels)
        if (r.type == type) return r.target;
    return std::nullopt;
}

}  // namespace

sheet::Workbook read_workbook(std::string_view bytes, const sheet::ColumnFilter& columns) {
    PackageReader package(bytes);

    std::string workbook_part = target_of_type(read_relationships(package, ""), "officeDocument").value_or("xl/workbook.xml");
    std::optional<std::string> workbook_xml = package.read(workbook_part);
    if (!workbook_xml) {
        // Assigning the usual name to workbook_part matters beyond this read: the relationships
        // and the base directory below are derived from it.
        if (workbook_part != "xl/workbook.xml") workbook_xml = package.read(workbook_part = "xl/workbook.xml");
        if (!workbook_xml) damaged(workbook_part, "缺少工作簿部件（不是 Excel 工作簿，或文件不完整）");
    }
    auto rels = read_relationships(package, workbook_part);
    std::string base = directory_of(workbook_part);

    sheet::Workbook wb;
    wb.source_format = sheet::FileFormat::Xlsx;

    ThemeColours theme;
    if (auto part = target_of_type(rels, "theme"))
        if (auto xml = package.read(*part)) theme = read_theme(std::move(*xml));
    // Without a styles part, xf index 0 still resolves to the Normal style.
    std::vector<sheet::StyleId> styles{sheet::kNormalStyle};
    if (auto part = target_of_type(rels, "styles"))
        if (auto xml = package.read(*part)) styles = read_styles(std::move(*xml), theme, wb.styles());
    std::vector<sheet::Value> strings;
    if (auto part = target_of_type(rels, "sharedStrings"))
        strings = read_shared_strings(package, *part);

    pugi::xml_document doc;
    load_xml(doc, *workbook_xml, workbook_part);
    pugi::xml_node root = doc.document_element();
    if (!is(root, "workbook")) damaged(workbook_part, "不是工作簿部件");
    // Has to be read before the context is built, which copies the flag.
    wb.date1904 = bool_attr(child(root, "workbookPr"), "date1904");

    CellPlaces places;
    // The context holds pointers to these locals, so they must outlive the loop over the sheets.
    SheetContext context{&strings, &styles, wb.date1904, &places, &columns};
    // The stored pointers rely on add_sheet leaving earlier sheets where they are.
    std::vector<sheet::Sheet*> by_position;  // localSheetId counts every <sheet>, chart sheets too
    int count = 0;
    for (pugi::xml_node s = child(root, "sheets").first_child(); s; s = s.next_sibling()) {
        if (s.type() != pugi::node_element || !is(s, "sheet")) continue;
        if (++count > kMaxSheets) too_large(workbook_part, "工作表超过 4096 个");
        auto rel = rels.find(attribute(s, "id").value());
        if (rel == rels.end() || rel->second.type != "worksheet") {  // chart and dialog sheets hold no cells
            // The null keeps the positions aligned: with worksheet, chart, worksheet, localSheetId
            // 2 must reach the third entry.
            by_position.push_back(nullptr);
            continue;
        }
        const std::string& part = rel->second.target;
        sheet::Sheet& sh = wb.add_sheet(decode_escapes(attribute(s, "name").value()));
        if (!read_worksheet(package, part, context, sh)) damaged(part, "缺少工作表部件");
        by_position.push_back(&sh);
    }
    if (wb.sheet_count() == 0) damaged(workbook_part, "工作簿中没有工作表");

    for (pugi::xml_node n = child(root, "definedNames").first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element || !is(n, "definedName")) continue;
        std::string_view name = attribute(n, "name").value();
        bool titles = name == "_xlnm.Print_Titles", area = name == "_xlnm.Print_Area";
        if (!titles && !area) continue;
        PrintName parsed = parse_print_name(n.child_value());
        sheet::Sheet* target = nullptr;
        long long local = integer_attr(n, "localSheetId", -1);
        // A valid localSheetId settles the matter even when it points at a chart sheet, whose name
        // is then dropped. The sheet named in the formula is used just when the index is absent or
        // out of range.
        if (local >= 0 && std::size_t(local) < by_position.size()) target = by_position[std::size_t(local)];
        else if (!parsed.sheet.empty()) target = wb.find_sheet(parsed.sheet);
        if (!target) continue;
        if (titles && parsed.rows) target->page_setup().print_title_rows = parsed.rows;
        if (area && parsed.area) target->page_setup().print_area = parsed.area;
    }
    return wb;
}

}  // namespace xlsx
