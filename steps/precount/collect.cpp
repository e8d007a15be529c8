#include "collect.h"

#include <algorithm>
#include <array>

#include "steps/common/step_run.h"
#include "item_sum.h"
#include "outside/sheet/error.h"
#include "steps/common/workbook_file.h"

namespace steps::precount {
namespace {

// Source formats are pasted onto merge rows up to this one; later rows get values only.
constexpr int kLastFormattedRow = 100;

const sheet::Sheet& first_sheet(const sheet::Workbook& book) {
    if (book.sheet_count() == 0)
        throw sheet::WorkbookError(sheet::error_number::kNotAWorkbook, "工作簿中没有工作表");
    return book.sheet(1);
}

// The header texts, with the cell formats of the first opened export's header row.
void copy_header(const sheet::Sheet& source, sheet::Sheet& merge) {
    write_headers(merge);
    paste_formats(source, {1, 1, 1, kColumns}, merge, 1, 1);
    code_column_as_text(merge);
}

// Blank when every cell A to I is empty or only blanks; any other value has a non-empty text.
bool is_blank_row(const sheet::Sheet& s, int r) {
    for (int c = 1; c <= kColumns; ++c) {
        const sheet::Value& v = s.value(r, c);
        if (sheet::is_empty(v)) continue;
        if (sheet::is_text(v) && v.text().find_first_not_of(' ') == std::string_view::npos) continue;
        return false;
    }
    return true;
}

// Values move as Range.Value does (a number-like text becomes a number in a General cell); the
// code goes in as trimmed text into its "@" cell, so 00123 and 13-digit codes keep their digits.
void copy_row(const sheet::Sheet& source, int r, sheet::Sheet& merge, int t) {
    std::array<sheet::Value, kColumns> values;
    for (int c = 1; c <= kColumns; ++c) {
        const sheet::Value& v = source.value(r, c);
        values[c - 1] = c == kCodeColumn ? sheet::Value(item_code_of(v)) : v;
    }
    merge.assign_row(t, 1, values);
    if (t <= kLastFormattedRow) {
        paste_formats(source, {r, 1, r, kColumns}, merge, t, 1);
        code_cells_as_text(merge, t, t);
    }
}

}  // namespace

std::optional<sheet::Workbook> merge_precount_sheets(const StepEnv& env, std::string_view folder,
                                                     const std::vector<std::string>& names) {
    sheet::Workbook merge_book = sheet::Workbook::with_one_sheet(std::string(kMergeSheetName));
    std::string current;  // the export being processed, named by the error report
    try {
        sheet::Sheet& merge = merge_book.sheet(1);
        code_column_as_text(merge);
        int next_row = 1;
        int opened = 0;
        std::size_t remaining = names.size();
        for (const std::string& name : names) {
            --remaining;
            current = name;
            const std::string path = std::string(folder) + name;
            if (!env.files.file_exists(path)) {  // gone since the folder was listed
                env.op.message("文件不存在：" + path, Icon::Warning, Buttons::Ok, std::nullopt);
                continue;
            }
            const sheet::Workbook source_book = open_workbook(env.files, path);
            const sheet::Sheet& source = first_sheet(source_book);
            if (++opened == 1) {
                copy_header(source, merge);
                next_row = 2;
            }
            const int last = last_row_of_column_a(source);
            // Exports of one store are much alike: room for the rest as long as this one.
            merge.reserve_rows(next_row + int(std::min<std::size_t>((remaining + 1) * std::size_t(last), sheet::kMaxRows)));
            for (int r = 2; r <= last; ++r)
                if (!is_blank_row(source, r)) copy_row(source, r, merge, next_row++);
        }
        if (opened == 0) {
            env.op.message("没有找到可处理的文件！", Icon::Warning, Buttons::Ok, std::nullopt);
            return std::nullopt;
        }
        if (next_row <= 2) {
            env.op.message("没有找到有效数据！", Icon::Warning, Buttons::Ok, std::nullopt);
            return std::nullopt;
        }
    } catch (...) {
        // The rows so far go with the merge workbook.
        report_error(env.op, {.lead = "处理过程中出错：", .title = std::nullopt}, current_failure(), "文件名: " + current);
        throw StageReported{};
    }
    return merge_book;
}

std::optional<ItemDictionary> collect_precount_sheets(const StepEnv& env, std::string_view folder,
                                                     std::string_view output_path,
                                                     const std::vector<std::string>& names) {
    std::optional<sheet::Workbook> merge_book = merge_precount_sheets(env, folder, names);
    if (!merge_book) return std::nullopt;
    return sum_by_item_code(env, std::move(*merge_book), output_path);
}

}  // namespace steps::precount
