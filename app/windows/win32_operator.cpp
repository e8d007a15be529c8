/*
 * Carries out the steps' questions and reports with Windows dialogs and the window's status line.
 * message() and input() block until the person answers, each holding a CentredOn so that its box
 * opens over the window; input() shares an InputRequest with its dialog procedure for the text in
 * both directions. status() keeps a colour that status_colour() later converts for painting.
 * yield(), called during a step, and run_message_loop() send messages through the same dispatch(),
 * so keyboard navigation works alike in both.
 */
#include "win32_operator.h"

#include <algorithm>

#include "app/form_layout.h"
#include "app/stocktake.h"
#include "app/store_form.h"
#include "outside/files/native_path.h"
#include "resource.h"

namespace win32 {
namespace {

UINT button_codes(steps::Buttons buttons) {
    switch (buttons) {
        case steps::Buttons::YesNo: return MB_YESNO;
        case steps::Buttons::YesNoCancel: return MB_YESNOCANCEL;
        case steps::Buttons::Ok: break;
    }
    return MB_OK;
}

// The text goes in as the default and comes back as the answer; it changes only on OK.
struct InputRequest {
    std::wstring title, prompt, text;
};

INT_PTR CALLBACK input_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_INITDIALOG: {
            // WM_COMMAND brings no pointer to the request, so it is kept in the dialog. It stays
            // valid because input() holds the request until DialogBoxParamW returns.
            SetWindowLongPtrW(dialog, DWLP_USER, lparam);
            const auto* request = reinterpret_cast<const InputRequest*>(lparam);
            SetWindowTextW(dialog, request->title.c_str());
            SetDlgItemTextW(dialog, IDC_INPUT_PROMPT, request->prompt.c_str());
            SetDlgItemTextW(dialog, IDC_INPUT_TEXT, request->text.c_str());
            HWND edit = GetDlgItem(dialog, IDC_INPUT_TEXT);
            // Selects the whole default, so that typing replaces it.
            SendMessageW(edit, EM_SETSEL, 0, -1);
            SetFocus(edit);
            return FALSE;  // the focus is set
        }
        case WM_COMMAND:
            if (LOWORD(wparam) == IDOK) {
                auto* request = reinterpret_cast<InputRequest*>(GetWindowLongPtrW(dialog, DWLP_USER));
                HWND edit = GetDlgItem(dialog, IDC_INPUT_TEXT);
                // The buffer needs room for the closing null, which the returned count leaves out:
                // for "12" it holds 3, 2 are copied, and resize cuts it to 2. An empty box gives
                // an empty string.
                std::wstring text(std::size_t(GetWindowTextLengthW(edit)) + 1, L'\0');
                text.resize(std::size_t(GetWindowTextW(edit, text.data(), int(text.size()))));
                request->text = std::move(text);
                EndDialog(dialog, IDOK);
                return TRUE;
            }
            if (LOWORD(wparam) == IDCANCEL) {
                EndDialog(dialog, IDCANCEL);
                return TRUE;
            }
            break;
    }
    return FALSE;
}

// The system puts a message box in the middle of the screen, where the print preview may stand
// beside the window: while one lives, each box and input box opened is centred on the window
// instead, as far as the screen allows.
class CentredOn {
public:
    explicit CentredOn(HWND window) {
        // A minimised window has no useful place to centre on; the system's own placement then
        // stands.
        if (!window || IsIconic(window)) return;
        over_ = window;
        hook_ = SetWindowsHookExW(WH_CBT, activated, nullptr, GetCurrentThreadId());
    }
    ~CentredOn() {
        // Still set only if no box was activated, for example because it could not be opened.
        if (hook_) UnhookWindowsHookEx(hook_);
        hook_ = nullptr;
    }
    CentredOn(const CentredOn&) = delete;
    CentredOn& operator=(const CentredOn&) = delete;

private:
    static LRESULT CALLBACK activated(int code, WPARAM wparam, LPARAM lparam) {
        // Centres the first window activated and then removes the hook, so a box the person has
        // moved does not jump back when it is activated again.
        if (code == HCBT_ACTIVATE && hook_) {  // the box, shown next
            centre(reinterpret_cast<HWND>(wparam));
            UnhookWindowsHookEx(hook_);
            hook_ = nullptr;
        }
        // The result is passed on because a nonzero value here would stop the activation.
        return CallNextHookEx(nullptr, code, wparam, lparam);
    }
    static void centre(HWND box) {
        RECT b{}, w{};
        GetWindowRect(box, &b);
        GetWindowRect(over_, &w);
        MONITORINFO monitor{sizeof monitor};
        GetMonitorInfoW(MonitorFromWindow(over_, MONITOR_DEFAULTTONEAREST), &monitor);
        const RECT& room = monitor.rcWork;
        const int width = b.right - b.left, height = b.bottom - b.top;
        // A box 300 wide over a window from 100 to 900 goes to 100 + (800 - 300) / 2 = 350. If the
        // box is wider than the work area, the inner max keeps the upper limit from falling below
        // the lower, which std::clamp requires, and the box starts at the left edge.
        const int x = std::clamp<int>(w.left + (w.right - w.left - width) / 2, room.left, std::max<int>(room.left, room.right - width));
        const int y = std::clamp<int>(w.top + (w.bottom - w.top - height) / 2, room.top, std::max<int>(room.top, room.bottom - height));
        SetWindowPos(box, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Static because a hook procedure is given no object, and per thread because the hook covers
    // just the thread that set it.
    static inline thread_local HWND over_ = nullptr;
    static inline thread_local HHOOK hook_ = nullptr;
};

}  // namespace

steps::Answer Win32Operator::message(const std::string& text, steps::Icon icon, steps::Buttons buttons,
                                     const std::optional<std::string>& title) {
    // The icon's value is the MB_ICON code itself.
    const UINT style = button_codes(buttons) | UINT(icon);
    // Needs a name: an unnamed temporary would end, and take its hook away, before the box opens.
    const CentredOn centred(window_);
    switch (MessageBoxW(window_, files::widen(text).c_str(), files::widen(title.value_or(app::kApplicationTitle)).c_str(),
                        style)) {
        case IDYES: return steps::Answer::Yes;
        case IDNO: return steps::Answer::No;
        // A box with only OK offers no refusal, so closing it counts as Ok.
        case IDCANCEL: return buttons == steps::Buttons::Ok ? steps::Answer::Ok : steps::Answer::Cancel;
        default: return steps::Answer::Ok;
    }
}

std::optional<std::string> Win32Operator::input(const std::string& title, const std::string& prompt,
                                                const std::string& default_text) {
    InputRequest request{files::widen(title.empty() ? app::kApplicationTitle : title), files::widen(prompt),
                         files::widen(default_text)};
    const CentredOn centred(window_);
    // A dialog that could not be opened returns 0 or -1, so it counts as cancelled. OK on an empty
    // box still returns a string, an empty one.
    if (DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_INPUT), window_, input_procedure,
                        reinterpret_cast<LPARAM>(&request)) != IDOK)
        return std::nullopt;
    return files::narrow(request.text);
}

void Win32Operator::status(const std::string& text, steps::StatusColour colour) {
    colour_ = colour;
    SetWindowTextW(status_line_, files::widen(text).c_str());
    // Asks for a repaint even when the text is the same, since the colour may have changed.
    InvalidateRect(status_line_, nullptr, TRUE);
}

COLORREF Win32Operator::status_colour() const {
    const std::uint32_t rgb = app::status_rgb(colour_);
    // Red is the high byte of the source but the low byte of a COLORREF: 0x1020FF becomes
    // 0xFF2010.
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

void Win32Operator::yield() {
    MSG message;
    // Takes what is waiting and returns without blocking. Handlers run inside the calling step, so
    // a click can be handled before that step is over.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {  // left for the program's own loop
            // PeekMessageW has removed the message, so it is posted again with its exit code;
            // otherwise run_message_loop() would wait on.
            PostQuitMessage(int(message.wParam));
            return;
        }
        dispatch(window_, message);
    }
}

void Win32Operator::open(const std::string& path) { app::hand_over(files_, path); }

void dispatch(HWND window, MSG& message) {
    // A message handled here has already been dispatched and must not be sent a second time.
    if (IsDialogMessageW(window, &message)) return;  // Tab and the arrow keys between the controls
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

// GetMessageW returns 0 for WM_QUIT and -1 on an error; either ends the loop. After WM_QUIT,
// wParam holds the code given to PostQuitMessage.
int run_message_loop(HWND window) {
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) dispatch(window, message);
    return int(message.wParam);
}

}  // namespace win32
