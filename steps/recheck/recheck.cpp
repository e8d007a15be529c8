#include "recheck.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "lookup_column.h"
#include "outside/files/codepage.h"
#include "outside/files/file_errors.h"
#include "steps/common/print_table.h"
#include "shelf_lookup.h"
#include "shelf_sort.h"
#include "steps/common/step_run.h"
#include "steps/common/workbook_file.h"
#include "steps/common/workspace_names.h"

namespace steps {

namespace {

constexpr int kA = 1, kB = 2, kD = 4, kE = 5, kF = 6, kG = 7, kH = 8, kJ = 10, kK = 11, kL = 12, kM = 13, kQ = 17;

// The failure is told; the status line stays as it was.
const ErrorReport kReport{.lead = "发生错误：", .number_label = "错误代码: "};

// 最后数据行: the greatest row among the last non-empty cells of columns H to Q (1 when they hold
// nothing).
int 最后数据行(const sheet::Sheet& s) {
    int last = 0;
    for (int c = kH; c <= kQ; ++c) last = std::max(last, s.last_row_in(c));
    return last;
}

void set_general(sheet::Sheet& s, int first_row, int last_row) {
    s.format({first_row, kG, last_row, kJ}, [](sheet::Style& st) { st.number_format = "General"; });
}

// The pre-count total's initial-count quantity (column F) of each report row's item code (column
// D, trimmed; no second try without inner blanks), into column `into`. Button 4 writes only a found
// value whose text is not empty; button 5 any found value.
void fill_warehouse_quantities(const StepEnv& env, sheet::Sheet& report, int last_report_row, int into,
                               bool skip_empty_text) {
    sheet::Workbook total = open_workbook(env.files, Workspace(env.context.盘点根路径).precount_total());
    const sheet::Sheet& s = recheck::sheet_named_or_first(total, "Sheet1");
    const recheck::LookupColumn quantities(s, kB, kF, 2, std::max(2, s.last_row_in(kB)));
    for (int r = 2; r <= last_report_row; ++r) {
        const std::string code = sheet::trim_blanks(sheet::text_of(report.value(r, kD)));
        if (code.empty()) continue;
        const sheet::Value* found = quantities.find(code);
        if (!found || (skip_empty_text && sheet::text_of(*found).empty())) continue;
        report.assign(r, into, *found);  // Range.Value's rule: a number-like text becomes a number
    }
}

// Every item code of the report reaches the import file as itself, or the step ends before it saves
// anything: a cell holding an error value is no code, and a code the ANSI code page cannot hold
// cannot be written. Either is named with the report's row (export column E).
void check_item_codes(const sheet::Sheet& report) {
    const std::string where = std::string(names::盘点差异报表) + " 第 ";
    for (int r = 2, last = report.last_row_in(kE); r <= last; ++r) {
        const sheet::Value& cell = report.value(r, kE);
        const std::string code = sheet::text_of(cell);
        if (cell.is_error())
            throw StepError(kTypeMismatch, where + std::to_string(r) + " 行：货号是错误值 " + code + "，不是货号");
        if (!files::utf8_to_ansi(code))
            throw StepError(files::errors::kBadArgument,
                            where + std::to_string(r) + " 行：货号“" + code + "”含有导入文件无法保存的字符");
    }
}

// The item codes of the finished table, top to bottom, for the back office's import: one line per
// row with a code, the cell's text untrimmed, in the ANSI code page; none when no row has a code.
std::optional<std::string> item_code_file(const sheet::Sheet& table, const std::string& path) {
    std::vector<std::string> codes;
    for (int r = 3, last = 最后数据行(table); r <= last; ++r) {
        std::string code = sheet::text_of(table.value(r, kD));
        if (!code.empty()) codes.push_back(std::move(code));
    }
    if (codes.empty()) return std::nullopt;
    std::optional<std::string> text = files::ansi_lines(codes);
    if (!text) throw files::errors::make(files::errors::kBadArgument, path);
    return text;
}

// The table and its item codes replace their older files together, so that the staff never find a
// new table beside an older import file: both are written first, then both renamed into place.
// With no codes, an older import file goes along.
void save_table_and_item_codes(const StepEnv& env, const sheet::Workbook& book, const sheet::Sheet& table) {
    const std::string codes = Workspace(env.context.盘点根路径).in_results(names::复盘单导入做单货号);
    env.files.replace_files({{output_path(env, kInitialRecheckTable), workbook_bytes(book, sheet::FileFormat::Xls)},
                             {codes, item_code_file(table, codes)}});
}

// Column B becomes the shelf number of each row; the export's columns D, K and L go, so that the
// item code comes to D. Returns the last report row (by column A).
int shelf_numbers_in_b(const StepEnv& env, sheet::Sheet& report) {
    report.set_value(1, kB, "货架号");
    int last_report_row = report.last_row_in(kA);
    if (last_report_row > 1) report.clear_contents({2, kB, last_report_row, kB});
    report.delete_columns(kD, 1);
    report.delete_columns(kJ, 1);
    report.delete_columns(kJ, 1);
    last_report_row = report.last_row_in(kA);
    填充货架号(env, report, last_report_row);
    return last_report_row;
}

// Three columns after the header's last: the pre-count's warehouse quantity, then two left empty
// for the re-count and a remark.
void recount_columns(const StepEnv& env, sheet::Sheet& report, int last_report_row) {
    const int warehouse = report.last_col_in(1) + 1;
    report.set_value(1, warehouse, "预盘仓库");
    report.set_value(1, warehouse + 1, "复盘卖场数量");
    report.set_value(1, warehouse + 2, "备注");
    if (last_report_row > 1) report.clear_contents({2, warehouse, last_report_row, warehouse + 2});
    report.set_column_width(warehouse, 12);
    report.set_column_width(warehouse + 1, 15);
    report.set_column_width(warehouse + 2, 10);
    fill_warehouse_quantities(env, report, last_report_row, warehouse, true);
}

// Thin borders over the table, and its values under General.
void borders_and_general(sheet::Sheet& report) {
    const int n = 最后数据行(report);
    const int last_col = report.last_col_in(1);
    if (n >= 1)
        report.format({1, kA, n, last_col}, [](sheet::Style& st) {
            st.left.style = st.right.style = st.top.style = st.bottom.style = sheet::LineStyle::Thin;
        });
    if (n > 1) set_general(report, 2, n);
}

// The report's two closing rows (a total and a signature line). A row with an item code is an
// item, whatever its place: an export without closing rows keeps all of its items.
void drop_closing_rows(sheet::Sheet& report) {
    auto closing_row = [&](int r) { return sheet::trim_blanks(sheet::text_of(report.value(r, kD))).empty(); };
    int n = 最后数据行(report);
    if (n > 2 && closing_row(n)) report.delete_rows(n, 1);
    n = 最后数据行(report);
    if (n > 1 && closing_row(n)) report.delete_rows(n, 1);
}

// The items in shelf-number order, numbered from 1. The title row that the layout inserts next
// moves the numbers to rows 3 onwards unchanged.
void order_and_number(sheet::Sheet& report) {
    const int n = 最后数据行(report);
    if (n > 2) {
        const collation::ChineseOrder order;
        recheck::sort_by_shelf_number(report, {2, kA, n, report.last_col_in(1)}, kB, order);
    }
    for (int r = 2; r <= n; ++r) report.set_value(r, kA, double(r - 1));
}

void initial_recheck_table(const StepEnv& env) {
    sheet::Workbook report_book = open_workbook(env.files, Workspace(env.context.盘点根路径).in_exports(names::盘点差异报表));
    sheet::Sheet& report = report_book.sheet(1);
    check_item_codes(report);
    const int last_report_row = shelf_numbers_in_b(env, report);
    recount_columns(env, report, last_report_row);
    borders_and_general(report);
    drop_closing_rows(report);
    order_and_number(report);
    打印表排版(env, report, kInitialRecheckTable, [](const sheet::Sheet& s) { return 最后数据行(s); });
    save_table_and_item_codes(env, report_book, report);
    ask_to_print(env, report_book, report, kInitialRecheckTable);
}

void recount_difference_table(const StepEnv& env) {
    const Workspace ws(env.context.盘点根路径);
    sheet::Workbook report_book = open_workbook(env.files, ws.in_exports(names::复盘差异报表));
    sheet::Sheet& report = report_book.sheet(1);

    for (int at : {kB, kK, kL, kM}) report.insert_columns(at, 1);
    report.set_value(1, kB, "货架号");
    report.set_value(1, kK, "预盘仓库");
    report.set_value(1, kL, "复盘卖场数量");
    report.set_value(1, kM, "备注");
    const int last_report_row = report.last_row_in(kA);
    if (last_report_row > 1) {
        report.clear_contents({2, kB, last_report_row, kB});
        report.clear_contents({2, kK, last_report_row, kM});
    }

    填充货架号(env, report, last_report_row);
    fill_warehouse_quantities(env, report, last_report_row, kK, false);
    if (last_report_row > 1) set_general(report, 2, last_report_row);
    for (std::size_t i = 0; i < kRecountDifferenceTable.widths.size(); ++i)
        report.set_column_width(int(i) + 1, kRecountDifferenceTable.widths[i]);

    打印表排版(env, report, kRecountDifferenceTable, [](const sheet::Sheet& s) { return s.last_row_in(kA); });
    保存并询问打印(env, report_book, report, kRecountDifferenceTable);
}

}  // namespace

void 盘点报表盘点差异处理(const StepEnv& env) {
    run_step(env, {.report = kReport}, [&] {
        initial_recheck_table(env);
        return Ending::done();
    });
}

void 复盘差异处理(const StepEnv& env) {
    run_step(env, {.report = kReport}, [&] {
        recount_difference_table(env);
        return Ending::done();
    });
}

}  // namespace steps
