#pragma once
// What the window does, without the window: load, the store selection handler and the seven
// buttons, over the controls of a StoreForm. It owns the stocktake context.
#include "outside/files/files.h"
#include "steps/common/clock.h"
#include "steps/common/context.h"
#include "steps/common/operator.h"
#include "steps/common/printer.h"
#include "outside/files/shell.h"
#include "steps/workspace/desktop_shortcut.h"
#include "store_form.h"

namespace app {

class Stocktake {
public:
    Stocktake(StoreForm& form, steps::Operator& op, const files::FileSystem& files, steps::Printer& printer,
              files::Shell& shell, steps::Clock clock, steps::Desktop desktop = {})
        : form_(form), op_(op), files_(files), printer_(printer), shell_(shell), clock_(std::move(clock)),
          desktop_(std::move(desktop)) {}

    void 窗体加载();     // once, when the window opens
    void 门店选择_Click();  // an entry of the store list was selected
    void click(int button);  // 1 to 7
    // A window's click: a click that arrives while a step lets the window paint (its yields) is
    // dropped, as the steps assume that no other step runs beside them; whatever a step did not
    // report itself is shown in an error box and never ends the program.
    void press(int button);

    const steps::StocktakeContext& context() const { return context_; }
    // The window's title for the workspace in force; the form is given it whenever that changes.
    std::string title() const;

private:
    StoreForm& form_;
    steps::Operator& op_;
    const files::FileSystem& files_;
    steps::Printer& printer_;
    files::Shell& shell_;
    steps::Clock clock_;
    steps::Desktop desktop_;
    steps::StocktakeContext context_;
    bool step_running_ = false;
};

// Hands a file or folder (a system path, Windows form) to the staff with the desktop's own program
// for it. Only a courtesy: when no program takes it, the step's work still stands.
void hand_over(const files::FileSystem& files, const std::string& path);

}  // namespace app
