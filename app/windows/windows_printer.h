#pragma once
// The printer port of the window: the table, laid out by outside/print and painted with GDI, as one
// job on the system's default printer, and its preview in a window of its own beside the main window.
#include <windows.h>

#include <memory>

#include "preview_window.h"
#include "steps/common/printer.h"

namespace win32 {

class WindowsPrinter : public steps::Printer {
public:
    explicit WindowsPrinter(HINSTANCE instance) : instance_(instance) {}

    int print(const print::Printout&) override;
    // The pages beside `beside_` (once show_beside has named it), in place of the last table's;
    // the questions asked while it is open leave it free to scroll and zoom.
    void preview(const print::Printout&) override;

    void show_beside(HWND main_window) { beside_ = main_window; }

private:
    HINSTANCE instance_;
    HWND beside_ = nullptr;
    std::unique_ptr<PreviewWindow> preview_;
};

}  // namespace win32
