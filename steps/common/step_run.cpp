#include "step_run.h"

#include "message_lines.h"

namespace steps {

void report_error(Operator& op, const ErrorReport& report, const StepFailure& failure, const std::string& detail) {
    std::string text = report.lead + failure.description;
    if (report.number_label) text += kCrLf + std::string(report.number_label) + std::to_string(failure.number);
    if (report.causes_when_unnumbered && failure.number == 0)
        text += std::string(kCrLf) +
                message_lines({"可能的原因：", "1. 文件路径不正确", "2. Excel对象未正确初始化", "3. 文件被其他程序占用"});
    if (!detail.empty()) text += kCrLf + detail;
    op.message(text, Icon::Error, Buttons::Ok, report.title);
    if (!report.failed_status.empty()) op.status(report.failed_status, StatusColour::Red);
}

void show_working(const StepEnv& env, const std::string& text) {
    env.op.status(text, StatusColour::Blue);
    env.op.yield();
}

// Workbooks are the work's own values: whatever happens, they are gone when it ends, and what was
// saved before a failure stays on disk. Nothing is ended by name: ending every spreadsheet program
// on the machine would take the staff's own unsaved work with it.
bool run_step(const StepEnv& env, const StepRun& run, const std::function<Ending()>& work) {
    if (run.guard && !run.guard(env)) return false;
    if (!run.working.empty()) show_working(env, run.working);
    std::optional<Ending> end;
    try {
        end = work();
    } catch (const StageReported&) {
        if (!run.report.failed_status.empty()) env.op.status(run.report.failed_status, StatusColour::Red);
        return false;
    } catch (...) {
        report_error(env.op, run.report, current_failure());
        return false;
    }
    if (!end->is_done()) return false;
    if (!end->status().empty()) env.op.status(end->status(), StatusColour::Green);
    if (const auto& notice = end->notice()) env.op.message(notice->text, Icon::Information, Buttons::Ok, notice->title);
    return true;
}

}  // namespace steps
