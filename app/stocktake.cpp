/*
 * Drives the store form and the steps through interfaces only. A window's click enters at press,
 * which guards against a second step and catches what click lets through. The steps share one
 * context: button 1 may change its root path there, and the later buttons read the same object
 * through StepEnv.
 */
#include "stocktake.h"

#include <exception>

#include "outside/memory/process_memory.h"
#include "steps/common/step_failure.h"
#include "step_buttons.h"
#include "steps/workspace/workspace.h"

namespace app {

void Stocktake::窗体加载() {
    form_.set_store_list(kStoreList);
    form_.select_store(0);
    // select_store leaves the handler to its caller. The first entry is a real store, so this
    // empties the custom box.
    门店选择_Click();
    op_.status("请选择门店并点击生成按钮", steps::StatusColour::Blue);
    form_.set_custom_box(false, false, BoxBackground::ButtonFace);
    const std::string br = steps::kCrLf;
    form_.set_caption(2, "2、预盘单合并处理" + br + "(导出文件到预盘单文件夹)");
    form_.set_caption(3, "3、生成电子货架表" + br + "(导出文件到存货盘点单文件夹)");
    form_.set_caption(7, "7、打包盘点文件" + br + "(将结果文件打包)");
}

std::string Stocktake::title() const { return steps::window_title(kApplicationTitle, context_); }

void Stocktake::门店选择_Click() {
    if (form_.store_text() == steps::kCustomStore) {
        form_.set_custom_box(true, true, BoxBackground::White);
        form_.focus_custom_box();
    } else {
        form_.set_custom_box(false, false, BoxBackground::ButtonFace);
        form_.set_custom_text("");
    }
}

void Stocktake::click(int button) {
    // A step keeps the memory its workbooks free for its next export; the window does not.
    struct HandBack {
        // A destructor, so that the memory also goes back when a step throws.
        ~HandBack() { memory::hand_back_freed_memory(); }
    } hand_back;
    if (button == 1) {
        // A copy, as the step may change the path in place; the title is set only when it did.
        const std::string before = context_.盘点根路径;
        steps::生成盘点文件夹(steps::WorkspaceEnv{form_, context_, op_, files_, clock_, desktop_});
        if (context_.盘点根路径 != before) form_.set_title(title());
    } else
        run_step_button(button, steps::StepEnv{context_, op_, files_, clock_, printer_, shell_});
}

void Stocktake::press(int button) {
    if (step_running_) return;
    step_running_ = true;
    try {
        click(button);
    } catch (...) {
        // Told in the staff's words: a library's what() is English.
        const steps::StepFailure failure = steps::current_failure();
        op_.message("发生错误: " + failure.description, steps::Icon::Error, steps::Buttons::Ok, "错误");
    }
    // Reached after a failure too; left true, it would drop every later click. The error box above
    // still runs with it set.
    step_running_ = false;
}

void hand_over(const files::FileSystem& files, const std::string& path) {
    try {
        files::SystemShell().open(files.real(path));
    } catch (const std::exception&) {
    }
}

}  // namespace app
