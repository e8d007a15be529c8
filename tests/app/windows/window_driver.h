#pragma once
// Drives the Windows window from outside, as a person would but steadier than clicks at screen
// positions: it finds the window and the boxes it opens by their process and class, posts
// BN_CLICKED to buttons found by their dialog ids, and types answers by WM_SETTEXT.
#include <windows.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace window_test {

class WindowDriver {
public:
    // Starts the program and waits for its main window (class kWindowClass).
    explicit WindowDriver(const std::filesystem::path& program);
    ~WindowDriver();  // closes the window; ends the program if it does not end
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    bool started() const { return main_ != nullptr; }
    HWND main() const { return main_; }
    std::string status_line() const;
    std::string caption(int button) const;
    // The dialog ids of the controls that Tab visits from the store choice, back to it.
    std::vector<int> tab_order() const;

    // Clicks step button 1 to 7 and answers every box it opens, until the window waits for the
    // next click. `answers` in stocktake-cli's --answer forms (yes, no, cancel, text:STRING) are
    // taken in order by questions and input boxes; a box with only OK is answered OK. Returns
    // each box as one line: see describe_box(). `before_answer` sees each box before it is answered.
    std::vector<std::string> click(int button, std::deque<std::string>& answers,
                                   const std::function<void(HWND box)>& before_answer = {});
    // A shown top-level window of the program, of `window_class` (none: nullptr).
    HWND shown_window(const wchar_t* window_class) const;

private:
    std::string answer(HWND box, std::deque<std::string>& answers);
    HWND open_box() const;  // a box of the program's own, shown
    bool waiting() const;   // the window's thread takes messages

    PROCESS_INFORMATION process_{};
    HWND main_ = nullptr;
};

// One box as a line: "message|TITLE|ok|TEXT|ok" or "input|TITLE|PROMPT|DEFAULT|ANSWER" (the
// answer "null" for a cancelled input box); the form the test compares with stocktake-cli's events.
std::string describe_message(const std::string& title, const std::string& buttons, const std::string& text,
                             const std::string& answer);
std::string describe_input(const std::string& title, const std::string& prompt, const std::string& default_text,
                           const std::string& answer);

// The text of a window of any process (WM_GETTEXT), in UTF-8.
std::string text_of(HWND window);

}  // namespace window_test
