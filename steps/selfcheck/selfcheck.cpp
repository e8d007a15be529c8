#include "selfcheck.h"

#include <string>

#include "self_check_sheet.h"
#include "self_check_table.h"
#include "steps/common/message_lines.h"
#include "steps/common/step_failure.h"
#include "steps/common/workbook_file.h"
#include "steps/common/workspace_guard.h"
#include "steps/common/workspace_names.h"

namespace steps {
namespace {

// The failure report. Nothing is ended by name here: the workbooks live in this process and end
// with the step, and ending every spreadsheet program on the machine would take the staff's own
// unsaved work with it.
void report_failure(Operator& op, const StepFailure& failure) {
    std::string text = "发生错误：" + failure.description + kCrLf + "错误代码: " + std::to_string(failure.number);
    if (failure.number == 0)
        text += std::string(kCrLf) +
                message_lines({"可能的原因：", "1. 文件路径不正确", "2. Excel对象未正确初始化", "3. 文件被其他程序占用"});
    op.message(text, Icon::Error, Buttons::Ok, std::string("错误"));
    op.status("处理失败", StatusColour::Red);
}

// The table from 差异处理单 to the saved and printed 自查表; returns normally on the two warnings
// (no file, no data), which end green like a finished run.
void make_self_check_table(const StepEnv& env) {
    const Workspace ws(env.context.盘点根路径);
    const std::string current = ws.in_exports(names::差异处理单);
    if (!env.files.file_exists(current)) {
        env.op.message("差异处理单.xls文件不存在！请检查路径：" + current, Icon::Warning, Buttons::Ok,
                       std::string("文件不存在"));
        return;
    }
    sheet::Workbook book = open_workbook(env.files, current);
    sheet::Sheet& s = book.sheet(1);
    if (s.last_row_in(1) <= 1) {
        env.op.message("差异处理单中没有数据！", Icon::Warning, Buttons::Ok, std::string("数据为空"));
        return;
    }
    selfcheck::prepare_columns(s);
    selfcheck::fill_and_order(env, s, ws.in_exports(names::上次差异处理单), ws.shelf_table());
    selfcheck::生成自查打印表(env, book, s);
}

}  // namespace

void 盘点结束店铺自查处理(const StepEnv& env) {
    if (!workspace_guard(env)) return;
    env.op.status("正在处理盘点结束店铺自查...", StatusColour::Blue);
    env.op.yield();
    try {
        make_self_check_table(env);
    } catch (...) {
        report_failure(env.op, current_failure());
        return;
    }
    env.op.status("盘点结束店铺自查处理完成", StatusColour::Green);
}

}  // namespace steps
