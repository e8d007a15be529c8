/*
 * Runs the program as a separate process and works its window as a user would, by pressing
 * buttons, reading texts and answering boxes. Windows are found by process id and class name.
 * click() presses a step button and polls; each box that opens goes to answer(), which takes a
 * reply from the caller's queue and returns the box as one line of text. The queue is shared
 * between clicks, so replies must stand in the order in which the boxes ask for them.
 */
#include "window_driver.h"

#include <chrono>
#include <thread>

#include "app/windows/main_window.h"
#include "app/windows/resource.h"
#include "outside/files/native_path.h"
#include "outside/files/shell.h"

namespace window_test {
namespace {

using Clock = std::chrono::steady_clock;
// The pause between two looks at the program; the waiting loops below are all paced by it.
constexpr auto kPoll = std::chrono::milliseconds(100);

std::string class_of(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, int(std::size(name)));
    return files::narrow(name);
}

// What match() looks for and, in `found`, what it met; EnumWindows carries its address through the
// LPARAM.
struct Search {
    DWORD process;
    std::string window_class;
    HWND found = nullptr;
};

BOOL CALLBACK match(HWND window, LPARAM lparam) {
    auto* search = reinterpret_cast<Search*>(lparam);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // TRUE goes on to the next window and FALSE ends the search. Hidden windows are passed over,
    // so a window counts only once it is on the screen.
    if (process != search->process || !IsWindowVisible(window) || class_of(window) != search->window_class) return TRUE;
    search->found = window;
    return FALSE;
}

// Gives the first visible match, or null when there is none at this moment; callers that need to
// wait poll it.
HWND top_window(DWORD process, const std::string& window_class) {
    Search search{process, window_class};
    EnumWindows(match, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Posted, not sent: a handler that opens a modal box does not return until the box is answered,
// and a send would block the very thread that has to answer it.
void press(HWND dialog, int id) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// A button that the box lacks and one that it hides both count as not shown.
bool shown(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    return control && IsWindowVisible(control);
}

// The message box's text: its one static control that shows no icon.
std::string message_text(HWND box) {
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (class_of(c) == "Static" && (GetWindowLongW(c, GWL_STYLE) & SS_TYPEMASK) != SS_ICON && !text_of(c).empty())
            return text_of(c);
    return {};
}

std::string take(std::deque<std::string>& answers) {
    if (answers.empty()) return "(none left)";
    std::string a = answers.front();
    answers.pop_front();
    return a;
}

}  // namespace

std::string text_of(HWND window) {
    // The messages are sent directly because GetWindowText does not read the text of a control in
    // another process.
    const LRESULT n = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    // One character more than the length leaves room for the terminator; the resize then cuts the
    // text to the count really copied, which excludes it.
    std::wstring text(std::size_t(n) + 1, L'\0');
    text.resize(std::size_t(SendMessageW(window, WM_GETTEXT, WPARAM(text.size()), reinterpret_cast<LPARAM>(text.data()))));
    return files::narrow(text);
}

// Joins the fields in a fixed order, so that boxes read from the window and boxes rebuilt from
// another record can be compared as plain strings.
std::string describe_message(const std::string& title, const std::string& buttons, const std::string& text,
                             const std::string& answer) {
    return "message|" + title + "|" + buttons + "|" + text + "|" + answer;
}

std::string describe_input(const std::string& title, const std::string& prompt, const std::string& default_text,
                           const std::string& answer) {
    return "input|" + title + "|" + prompt + "|" + default_text + "|" + answer;
}

WindowDriver::WindowDriver(const std::filesystem::path& program) {
    // CreateProcessW may write into its command line, so it needs a modifiable string of its own.
    std::wstring line = files::widen(files::windows_command_line({files::utf8_of(program)}));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_)) return;
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    // Waits up to 60 seconds for the main window; if none appears, main_ stays null.
    while (!(main_ = top_window(process_.dwProcessId, files::narrow(win32::kWindowClass))) && Clock::now() < deadline)
        std::this_thread::sleep_for(kPoll);
}

// Asks the window to close and gives the process 10 seconds before ending it by force, so that no
// program outlives its driver.
WindowDriver::~WindowDriver() {
    if (!process_.hProcess) return;
    if (main_) PostMessageW(main_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(process_.hProcess, 1);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

std::string WindowDriver::status_line() const { return text_of(GetDlgItem(main_, IDC_STATUS_LINE)); }
std::string WindowDriver::caption(int button) const { return text_of(GetDlgItem(main_, IDC_STEP_BUTTON + button)); }

std::vector<int> WindowDriver::tab_order() const {
    HWND first = GetDlgItem(main_, IDC_STORE_CHOICE);
    std::vector<int> ids{GetDlgCtrlID(first)};
    // Tab order is a ring, so the walk ends on coming back to the store choice. The limit of 20
    // ids stops it if it never gets back there.
    for (HWND at = GetNextDlgTabItem(main_, first, FALSE); at && at != first && ids.size() < 20;
         at = GetNextDlgTabItem(main_, at, FALSE))
        ids.push_back(GetDlgCtrlID(at));
    return ids;
}

// #32770 is the system's class for dialogs, which message boxes share.
HWND WindowDriver::open_box() const { return top_window(process_.dwProcessId, "#32770"); }
HWND WindowDriver::shown_window(const wchar_t* window_class) const {
    return top_window(process_.dwProcessId, files::narrow(window_class));
}

// WM_NULL does nothing when handled, so a reply within 200 ms means only that the window's thread
// is taking messages.
bool WindowDriver::waiting() const {
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(main_, WM_NULL, 0, 0, SMTO_NORMAL, 200, &result) != 0;
}

std::vector<std::string> WindowDriver::click(int button, std::deque<std::string>& answers,
                                             const std::function<void(HWND box)>& before_answer) {
    std::vector<std::string> boxes;
    press(main_, IDC_STEP_BUTTON + button);
    // Done when, several polls in a row, no box is open and the window's thread takes messages:
    // a step between two boxes either shows the next at once or is busy working.
    const auto deadline = Clock::now() + std::chrono::minutes(3);
    // Five quiet polls in a row, about half a second, end the wait; a box or a busy thread starts
    // the count again. After three minutes the boxes met so far are returned.
    for (int quiet = 0; quiet < 5 && Clock::now() < deadline; std::this_thread::sleep_for(kPoll)) {
        if (HWND box = open_box()) {
            // Runs while the box is still open and unanswered, so the caller can look at the
            // screen in that state.
            if (before_answer) before_answer(box);
            boxes.push_back(answer(box, answers));
            // The press was only posted, so the box may stay a moment. Without this wait the next
            // poll could find it again and spend a second reply on it.
            const auto closing = Clock::now() + std::chrono::seconds(20);
            while (IsWindow(box) && IsWindowVisible(box) && Clock::now() < closing) std::this_thread::sleep_for(kPoll);
            quiet = 0;
        } else {
            // Looks for a box again after the check, since one may have opened while waiting() was
            // asking.
            quiet = waiting() && !open_box() ? quiet + 1 : 0;
        }
    }
    return boxes;
}

std::string WindowDriver::answer(HWND box, std::deque<std::string>& answers) {
    const std::string title = text_of(box);
    // Only the input box has this edit control, which tells it from a message box. Its default
    // text is read before anything is typed over it.
    if (HWND edit = GetDlgItem(box, IDC_INPUT_TEXT)) {
        const std::string prompt = text_of(GetDlgItem(box, IDC_INPUT_PROMPT)), default_text = text_of(edit);
        const std::string a = take(answers);
        if (a.rfind("text:", 0) == 0) {
            const std::wstring typed = files::widen(a.substr(5));
            SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str()));
            press(box, IDOK);
            return describe_input(title, prompt, default_text, a.substr(5));
        }
        press(box, IDCANCEL);
        return describe_input(title, prompt, default_text, "null");
    }
    const std::string text = message_text(box);
    // A box without a Yes button asks nothing, so it takes no reply from the queue.
    if (!shown(box, IDYES)) {
        press(box, IDOK);
        return describe_message(title, "ok", text, "ok");
    }
    const std::string buttons = shown(box, IDCANCEL) ? "yesnocancel" : "yesno";
    const std::string a = take(answers);
    // Whatever is neither "yes" nor "no" presses Cancel, while the description keeps the reply as
    // it stood in the queue.
    press(box, a == "yes" ? IDYES : a == "no" ? IDNO : IDCANCEL);
    return describe_message(title, buttons, text, a);
}

}  // namespace window_test
