/*
 * Stacks the first sheets of the shelf files into one new workbook and saves it. The first file
 * found supplies the header row, even if it has no data rows; each later file adds its data below
 * what is already there.
 */
#include "combined_workbook.h"

#include "listed_workbook.h"
#include "shelf_name.h"
#include "steps/common/workbook_file.h"
#include "steps/common/xls_name.h"

namespace steps::shelftable {

namespace {

constexpr int kLastColumn = 10;  // J

// Rows(1).Copy, then PasteSpecial at A1 of another workbook: the cells with their formats, and
// the row's own height and format.
void paste_header_row(const sheet::Sheet& from, sheet::Sheet& to) {
    if (int width = from.col_count(); width > 0) sheet::copy_range(from, {1, 1, 1, width}, to, 1, 1);
    if (const sheet::Row* row = from.row(1)) {
        sheet::Row& target = to.row_for_write(1);
        target.height = row->height;
        target.custom_height = row->custom_height;
        // A style number counts only within its own workbook's style table, so the style itself is
        // looked up in the source and registered in the target.
        if (row->style != sheet::kInheritStyle) target.style = to.styles().intern(from.styles().get(row->style));
    }
}

}  // namespace

void join_shelf_files(const files::FileSystem& fs, const std::string& temp_folder, const std::string& combined_path) {
    sheet::Workbook combined = sheet::Workbook::with_one_sheet();
    sheet::Sheet& dest = combined.sheet(1);
    bool first = true;
    for (const auto& entry : fs.list_files(temp_folder)) {
        if (!is_xls_name(entry.name)) continue;
        sheet::Workbook shelf = open_listed_workbook(fs, entry);
        const sheet::Sheet& rows = shelf.sheet(1);
        int last = rows.last_row_in(1);
        if (first) {
            paste_header_row(rows, dest);
            if (last > 1) sheet::copy_range(rows, {2, 1, last, kLastColumn}, dest, 2, 1);
            first = false;
        } else if (last > 1) {
            // Column A decides where the next block starts: if it is filled down to row 5, the
            // block goes in at row 6. Each block ends at a row with A filled, so the next one
            // cannot overwrite it.
            sheet::copy_range(rows, {2, 1, last, kLastColumn}, dest, dest.last_row_in(1) + 1, 1);
        }
    }
    save_workbook(fs, combined, combined_path, sheet::FileFormat::Xls);
}

}  // namespace steps::shelftable
