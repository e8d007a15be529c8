#pragma once
// The printer port of the window: the table, laid out and painted by outside/print, as one job on
// the system's default printer (none is the step's failure print::kNoPrinter), and its preview in
// a window of its own beside the main window.
#include <QWidget>
#include <memory>

#include "preview_window.h"
#include "steps/common/printer.h"

namespace window {

class SystemPrinter : public steps::Printer {
public:
    int print(const print::Printout&) override;
    // The pages beside `beside_` (once show_beside has named it), wholly on the screen; the
    // questions asked while it is open leave it free to scroll and zoom.
    void preview(const print::Printout&) override;

    void show_beside(QWidget& main_window) { beside_ = &main_window; }
    PreviewWindow* preview_window() const { return preview_.get(); }

private:
    QWidget* beside_ = nullptr;
    std::unique_ptr<PreviewWindow> preview_;
};

}  // namespace window
