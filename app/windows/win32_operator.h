#pragma once
// The Operator port with the system's own dialogs, modal over the window: MessageBoxW, an input
// box, the window's status line, the message queue and the shell.
#include <windows.h>

#include "outside/files/files.h"
#include "steps/common/operator.h"

namespace win32 {

class Win32Operator : public steps::Operator {
public:
    explicit Win32Operator(const files::FileSystem& files) : files_(files) {}
    void attach(HWND window, HWND status_line) { window_ = window, status_line_ = status_line; }

    steps::Answer message(const std::string& text, steps::Icon icon, steps::Buttons buttons,
                          const std::optional<std::string>& title) override;
    std::optional<std::string> input(const std::string& title, const std::string& prompt,
                                     const std::string& default_text) override;
    void status(const std::string& text, steps::StatusColour colour) override;
    void yield() override;
    void open(const std::string& path) override;

    COLORREF status_colour() const;

private:
    const files::FileSystem& files_;
    HWND window_ = nullptr;
    HWND status_line_ = nullptr;
    steps::StatusColour colour_ = steps::StatusColour::Blue;
};

// One message of the queue, with keyboard navigation through `window`'s controls.
void dispatch(HWND window, MSG& message);
// The program's message loop, until the window is closed; returns the exit code.
int run_message_loop(HWND window);

}  // namespace win32
