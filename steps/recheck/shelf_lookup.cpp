/*
 * Fills the report's shelf column by looking up each item code in an index built once from the
 * shelf table. The report must already have its item codes in column D and its shelf numbers in
 * column B, since the columns are fixed.
 */
#include "shelf_lookup.h"

#include <string>

#include "lookup_column.h"
#include "steps/common/workbook_file.h"
#include "steps/common/workspace_names.h"

namespace steps {

namespace {

constexpr const char* kLookupSheet = "合并后";
constexpr int kFirstTableRow = 3;  // under the table's title and header rows
constexpr int kTableCode = 3, kTableShelf = 2;  // C, B
constexpr int kReportCode = 4, kReportShelf = 2;  // D, B

std::string without_blanks(std::string_view text) {
    std::string out;
    for (char ch : text)
        if (ch != ' ') out += ch;
    return out;
}

}  // namespace

void 填充货架号(const StepEnv& env, sheet::Sheet& report, int last_report_row) {
    sheet::Workbook table = open_workbook(env.files, Workspace(env.context.盘点根路径).shelf_table(), {kTableCode, kTableShelf});
    const sheet::Sheet& lookup = recheck::sheet_named_or_first(table, kLookupSheet);
    // With no rows from row 3 down the index stays empty, and every code gets "未找到".
    const recheck::LookupColumn shelves(lookup, kTableCode, kTableShelf, kFirstTableRow, lookup.last_row_in(kTableCode));

    for (int r = 2; r <= last_report_row; ++r) {
        const std::string code = sheet::trim_blanks(sheet::text_of(report.value(r, kReportCode)));
        if (code.empty()) {
            report.set_value(r, kReportShelf, sheet::Value());
            continue;
        }
        const sheet::Value* shelf = shelves.find(code);
        // A second try without inner blanks: "A 12" finds "A12". Only the report's code is
        // stripped, so a table key with inner blanks matches in the first try alone.
        if (!shelf) shelf = shelves.find(without_blanks(code));
        // A matched row whose shelf cell is empty passes on that empty value, not "未找到".
        report.set_value(r, kReportShelf, shelf ? *shelf : sheet::Value("未找到"));
    }
}

}  // namespace steps
