/*
 * Builds a workbook from a BIFF stream in three steps: the globals, then each worksheet substream,
 * then the print names. Styles are interned once per XF beforehand, so cells find theirs by index.
 * Print names come last because they refer to BOUNDSHEET positions, which map to model sheets only
 * once those sheets are added. One size budget is shared by all the sheets.
 */
#include "outside/xls/biff_reader.h"

#include <set>

#include "outside/xls/biff_globals.h"
#include "outside/xls/biff_sheet_reader.h"
#include "outside/xls/page_names.h"
#include "outside/xls/read_error.h"

namespace xls {
using sheet::colour_of;

namespace {

std::optional<sheet::Rgb> icv_colour(unsigned icv, const Globals& g) { return colour_of(icv, g.palette); }

sheet::Style style_of(const XfRecord& x, const Globals& g) {
    sheet::Style s;
    const FontRecord* f = g.font_at(x.font);
    // An unknown font index falls back to font 0; if that is absent too, the style keeps the
    // model's default font.
    if (!f) f = g.font_at(0);
    if (f) {
        s.font = f->font;
        s.font.colour = icv_colour(f->icv, g);
    }
    s.number_format = g.number_format(x.format);
    s.halign = x.halign <= 7 ? sheet::HAlign(x.halign) : sheet::HAlign::General;
    s.valign = x.valign <= 4 ? sheet::VAlign(x.valign) : sheet::VAlign::Bottom;
    s.wrap = x.wrap;
    sheet::Border* borders[4] = {&s.left, &s.right, &s.top, &s.bottom};
    for (int i = 0; i < 4; ++i) {
        // Line styles 1 to 13 are taken over; 0 or anything higher leaves that side at its
        // default.
        if (x.border_style[i] == 0 || x.border_style[i] > 13) continue;
        borders[i]->style = sheet::LineStyle(x.border_style[i]);
        borders[i]->colour = icv_colour(x.border_icv[i], g);
    }
    // Patterns other than solid have no place in the model: their foreground colour is the
    // nearest thing to what the cell shows.
    if (x.fill_pattern != 0) s.fill = icv_colour(x.fill_icv, g);
    return s;
}

// sheet_of_boundsheet holds 1-based model indexes, with 0 for a BOUNDSHEET that was not read as a
// worksheet.
void apply_print_names(const Globals& g, const std::vector<int>& sheet_of_boundsheet, sheet::Workbook& wb) {
    for (const auto& name : g.names) {
        auto areas = areas_of(name.rgce);
        if (areas.empty()) continue;
        int boundsheet = -1;
        // itab is 1-based, so 3 means boundsheet 2. With 0, the sheet is found through the first
        // area's ixti.
        if (name.itab > 0) boundsheet = int(name.itab) - 1;
        else if (areas[0].ixti < g.extern_sheets.size()) boundsheet = int(g.extern_sheets[areas[0].ixti]);
        if (boundsheet < 0 || boundsheet >= int(sheet_of_boundsheet.size())) continue;
        int index = sheet_of_boundsheet[std::size_t(boundsheet)];
        if (index < 1) continue;
        auto& ps = wb.sheet(index).page_setup();
        for (const auto& a : areas) {
            if (name.code == kNamePrintArea) {
                // Only the first area is used. 0-based rows 0 to 9 become 1 to 10.
                ps.print_area = sheet::CellRange{int(a.row1) + 1, int(a.col1) + 1, int(a.row2) + 1, int(a.col2) + 1};
                break;
            }
            // Title rows span all 256 columns; an area that does not, such as title columns, is
            // passed over for the next.
            if (a.col1 == 0 && a.col2 == 0xFF && a.row1 <= a.row2) {
                ps.print_title_rows = sheet::RowSpan{int(a.row1) + 1, int(a.row2) + 1};
                break;
            }
        }
    }
}

}  // namespace

sheet::Workbook read_biff(std::string_view stream, const sheet::ColumnFilter& columns) {
    Globals g = read_globals(stream);
    sheet::Workbook wb;
    wb.date1904 = g.date1904;
    wb.source_format = sheet::FileFormat::Xls;

    // XF 0 is the Normal style: its font is what unformatted cells show.
    if (!g.xfs.empty()) wb.styles().set_normal(style_of(g.xfs[0], g));
    std::vector<sheet::StyleId> xf_styles;
    xf_styles.reserve(g.xfs.size());
    for (const auto& x : g.xfs) xf_styles.push_back(wb.styles().intern(style_of(x, g)));

    SizeBudget budget(stream.size());
    std::vector<int> sheet_of_boundsheet(g.sheets.size(), 0);
    std::set<std::uint32_t> offsets;
    std::set<std::string> names;
    for (std::size_t i = 0; i < g.sheets.size(); ++i) {
        const auto& bs = g.sheets[i];
        if (!bs.worksheet) continue;
        // Two sheets over the same substream would let a small file claim many large sheets.
        if (!offsets.insert(bs.offset).second) damaged("两个工作表指向同一位置");
        std::string name = bs.name;
        // A second "Data" becomes "Data (2)", or "Data (3)" if that is taken too.
        for (int n = 2; !names.insert(name).second; ++n) name = bs.name + " (" + std::to_string(n) + ")";
        auto& s = wb.add_sheet(name);
        read_sheet(stream, bs.offset, g, xf_styles, s, budget, columns);
        sheet_of_boundsheet[i] = wb.sheet_count();
    }
    if (wb.sheet_count() == 0) fail(Fault::NotAWorkbook, "工作簿中没有工作表");
    apply_print_names(g, sheet_of_boundsheet, wb);
    return wb;
}

}  // namespace xls
