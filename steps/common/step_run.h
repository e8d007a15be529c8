#pragma once
// How every step handler runs: its guard, the blue status while it works, its work under the
// error report, and the green status when the work is done.
//
//     void 盘点结束店铺自查处理(const StepEnv& env) {
//         run_step(env, {.working = "正在处理盘点结束店铺自查...", .report = kReport},
//                  [&] { make_table(env); return Ending::done("盘点结束店铺自查处理完成"); });
//     }
#include <functional>
#include <optional>
#include <string>

#include "step_env.h"
#include "step_failure.h"
#include "workspace_guard.h"

namespace steps {

// A step's error report: a message box with the failure, then the red status.
struct ErrorReport {
    std::string lead;                         // before the failure's description
    const char* number_label = nullptr;       // before its number, on a line of its own; none: no number
    std::optional<std::string> title = "错误";  // none: the application's title
    std::string failed_status;                // red; empty: the status line stays as it was
    bool causes_when_unnumbered = false;      // a failure without a number lists the usual causes
};

// Shows the report of `failure`; `detail` (what the step was working on) goes on a line of its own.
void report_error(Operator& op, const ErrorReport& report, const StepFailure& failure, const std::string& detail = {});

// Thrown by a stage that has shown its own error report (naming what it was working on): the
// step ends with its red status and no second report.
struct StageReported {};

// How a step's work ended when nothing failed: done (with the green status, when it has one, and
// the message that tells what was made), or stopped where a warning said why or the person
// cancelled (the status line stays as it was).
class Ending {
public:
    static Ending done(std::string green_status = {}) { return Ending(true, std::move(green_status)); }
    static Ending stopped() { return Ending(false, {}); }
    // An information message shown after the green status.
    Ending then_tell(std::string text, std::string title) && {
        notice_ = Notice{std::move(text), std::move(title)};
        return std::move(*this);
    }

    bool is_done() const { return done_; }
    const std::string& status() const { return status_; }
    struct Notice {
        std::string text, title;
    };
    const std::optional<Notice>& notice() const { return notice_; }

private:
    Ending(bool done, std::string status) : done_(done), status_(std::move(status)) {}
    bool done_;
    std::string status_;
    std::optional<Notice> notice_;
};

struct StepRun {
    bool (*guard)(const StepEnv&) = workspace_guard;  // none: the step goes on from an earlier run
    std::string working;                              // blue, then the window paints; empty: none
    ErrorReport report;
};

// The blue status of work under way, painted before the work goes on.
void show_working(const StepEnv& env, const std::string& text);

// Runs `work` in the step's skeleton. True when the work was done; false when the guard refused,
// the work stopped, or its failure was reported.
bool run_step(const StepEnv& env, const StepRun& run, const std::function<Ending()>& work);

}  // namespace steps
