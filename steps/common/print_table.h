#pragma once
// The finishing that buttons 4, 5 and 6 share: a result sheet laid out as a print table (title
// row, styling, page setup), saved into the results folder and offered for printing.
//
//     打印表排版(env, sheet, kSelfCheckTable, [](const sheet::Sheet& s) { return s.last_row_in(4); });
//     if (保存并询问打印(env, workbook, sheet, kSelfCheckTable) == PrintChoice::HandedOver) ...
//
// Both throw on failure (a refused save, no printer for the Yes answer); the calling step's error
// report handles it. The saved file stays on disk whatever happens after the save.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "outside/sheet/workbook.h"
#include "steps/common/step_env.h"
#include "steps/common/workspace_names.h"

namespace steps {

// What one print table does differently from the others. Columns are 1-based (A = 1).
struct 打印表参数 {
    const char* output_name;  // file name in 处理结果
    int last_col;             // the title's merge and the styled columns; 0: the header row's last cell
    const char* title_suffix;  // after "store yyyy-mm-dd hh:mm"
    double title_font_size;
    std::optional<sheet::Rgb> title_fill;
    std::optional<double> title_row_height;  // points; none: fitted to the title's font
    sheet::Rgb header_fill;
    int banded_last_col;       // odd item rows are light blue over A to this column
    bool clear_even_rows;      // even item rows lose their fill over the banded columns
    int highlight_col;         // a value below zero turns yellow
    bool clear_highlight;      // a highlight value of zero or more loses its fill
    bool border_title_row;     // else the header and item rows only
    std::vector<double> widths;  // from column A on
    int amount_col;            // item rows shown with two decimals ("0.00"); 0: none
    bool fit_every_row;        // every row's height fitted; else rows 2 to the last row
    int print_area_last_col;   // print area A1 to this column and the last row; 0: none
    bool preview;              // the saved table is shown while the print question is open
    // The print question, from the workspace's paths.
    std::string (*question)(const Workspace&);
};

extern const 打印表参数 kInitialRecheckTable;     // button 4: 1、店铺初盘-复查打印表.xls
extern const 打印表参数 kRecountDifferenceTable;  // button 5: 3、店铺复盘后与初盘有差异-异常打印表.xls
extern const 打印表参数 kSelfCheckTable;          // button 6: 4、盘点结束店铺自查提供打印表.xls

// The table's last row on the sheet after the title row is inserted (each step has its own rule).
using LastRowRule = std::function<int(const sheet::Sheet&)>;

// Inserts the title row above the header row (row 1 becomes row 2) and styles the sheet, with its
// page setup, for printing. The title and the right footer carry env.clock()'s time.
void 打印表排版(const StepEnv& env, sheet::Sheet& sheet, const 打印表参数& params, const LastRowRule& last_row);

enum class PrintChoice { Printed, HandedOver };

// Saves the workbook as the table's output file (.xls, replacing an older file atomically), shows
// it where the table says so, and asks whether to print: Yes prints `sheet` through env.printer,
// No hands the file to the person (env.op.open). Returns which. The preview and the printout carry
// the saved file's name and env.clock()'s time.
PrintChoice 保存并询问打印(const StepEnv& env, const sheet::Workbook& workbook, const sheet::Sheet& sheet,
                           const 打印表参数& params);

// Its two halves, for a step that writes another file between the save and the question.
void save_print_table(const StepEnv& env, const sheet::Workbook& workbook, const 打印表参数& params);
PrintChoice ask_to_print(const StepEnv& env, const sheet::Workbook& workbook, const sheet::Sheet& sheet,
                         const 打印表参数& params);

// The output file's path in this workspace.
std::string output_path(const StepEnv& env, const 打印表参数& params);

}  // namespace steps
