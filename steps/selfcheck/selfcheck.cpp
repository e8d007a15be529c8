#include "selfcheck.h"

#include <string>

#include "self_check_sheet.h"
#include "self_check_table.h"
#include "steps/common/step_run.h"
#include "steps/common/workbook_file.h"
#include "steps/common/workspace_names.h"

namespace steps {
namespace {

const ErrorReport kReport{
    .lead = "发生错误：", .number_label = "错误代码: ", .failed_status = "处理失败", .causes_when_unnumbered = true};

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
    run_step(env, {.working = "正在处理盘点结束店铺自查...", .report = kReport}, [&] {
        make_self_check_table(env);
        return Ending::done("盘点结束店铺自查处理完成");
    });
}

}  // namespace steps
