#include "item_sum.h"

#include <algorithm>

#include "steps/common/step_run.h"
#include "steps/common/workbook_file.h"

namespace steps::precount {
namespace {

// What adding to a kept text that is no number gives: the addition's type mismatch.
struct TypeMismatch : StepError {
    TypeMismatch() : StepError(kTypeMismatch, "类型不匹配") {}
    static constexpr int kTypeMismatch = 13;
};

const sheet::Sheet& merge_sheet_of(sheet::Workbook& merge_book) {
    if (const sheet::Sheet* s = merge_book.find_sheet(kMergeSheetName)) return *s;
    return merge_book.sheet(1);
}

void close_workbook(sheet::Workbook&& book) { sheet::Workbook closed = std::move(book); }

// A later row adds its quantities to the kept ones. The later row's cell counts 0 unless it
// reads as a number; the kept value must read as one (empty counts 0), or the addition fails.
void add_quantities(ItemEntry& entry, const sheet::Sheet& merge, int r) {
    for (int c = kFirstQuantityColumn; c <= kColumns; ++c) {
        const std::optional<double> kept = sheet::number_of(entry[c - 1]);
        if (!kept) throw TypeMismatch();
        entry[c - 1] = *kept + sheet::number_of(merge.value(r, c)).value_or(0.0);
    }
}

void take_row_values(ItemEntry& entry, const sheet::Sheet& merge, int r) {
    for (int c = 1; c <= kColumns; ++c) entry[c - 1] = merge.value(r, c);
}

// The pre-count total: sheet 汇总结果, headers, one row per code with its running number, the
// code as text, the first row's name, specification and unit, and the summed quantities.
sheet::Workbook precount_total(const ItemDictionary& items) {
    sheet::Workbook book = sheet::Workbook::with_one_sheet(std::string(kTotalSheetName));
    sheet::Sheet& total = book.sheet(1);
    code_column_as_text(total);
    write_headers(total);
    const int last = int(items.size()) + 1;
    total.reserve_rows(last);
    if (last >= 2) code_cells_as_text(total, 2, last);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int r = int(i) + 2;
        total.row_for_write(r).cells.reserve(kColumns);
        total.set_value(r, 1, double(r - 1));
        total.assign(r, kCodeColumn, items.code(i));
        // 品名 to 初复盘差异 as kept: a code met once keeps its quantities as read.
        for (int c = 3; c <= kColumns; ++c) total.set_value(r, c, items.entry(i)[c - 1]);
    }
    total.autofit_columns(1, kColumns);
    return book;
}

}  // namespace

ItemDictionary fold_by_item_code(const sheet::Sheet& merge, int last_row) {
    ItemDictionary items;
    // Codes repeat across the exports: room for the first thousands, growing past them.
    items.reserve(std::size_t(std::clamp(last_row - 1, 0, 8192)));
    std::string scratch;
    for (int r = 2; r <= last_row; ++r) {
        const std::string_view code = item_code_view(merge.value(r, kCodeColumn), scratch);
        if (code.empty()) continue;  // a row without a code counts nowhere
        auto [entry, first_row] = items.entry_for(code);
        if (first_row)
            take_row_values(*entry, merge, r);
        else
            add_quantities(*entry, merge, r);
    }
    return items;
}

std::optional<ItemDictionary> sum_by_item_code(const StepEnv& env, sheet::Workbook merge_book,
                                               std::string_view output_path) {
    const sheet::Sheet& merge = merge_sheet_of(merge_book);
    const int last = last_row_of_column_a(merge);
    if (last < 2) {
        env.op.message("没有找到需要合并的数据！", Icon::Warning, Buttons::Ok, std::nullopt);
        return std::nullopt;
    }
    try {
        ItemDictionary items = fold_by_item_code(merge, last);
        close_workbook(std::move(merge_book));  // its memory serves the total
        // The older total is replaced atomically, not deleted first: a save that fails leaves it.
        save_workbook(env.files, precount_total(items), output_path, sheet::FileFormat::Xls);
        return items;
    } catch (...) {
        report_error(env.op, {.lead = "汇总过程中出错：", .title = std::nullopt}, current_failure());
        throw StageReported{};
    }
}

}  // namespace steps::precount
