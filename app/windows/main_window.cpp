/*
 * Builds the main window with its controls, and serves as the form that the step logic reads and
 * changes. The constructor creates the window, asks its dpi, creates the children without a size,
 * hands the window and the status line to the operator and then lays everything out. Clicks and
 * list selections arrive in handle(), which passes them to stocktake_; the form methods act on the
 * controls in return. Places and fonts follow from dpi_, so a move to another monitor only updates
 * it and runs lay_out() again.
 */
#include "main_window.h"

#include <commctrl.h>

#include "app/form_layout.h"
#include "monitor.h"
#include "outside/files/native_path.h"
#include "resource.h"
#include "window_procedure.h"

namespace win32 {
namespace {

// Without WS_CLIPCHILDREN: the frames draw no background of their own, the window paints it under them.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

std::wstring text_of(HWND control) {
    // One character more than the reported length, for the terminating null; the count actually
    // copied then cuts the string to its text.
    std::wstring text(std::size_t(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(control, text.data(), int(text.size()))));
    return text;
}

HWND child(HWND parent, HINSTANCE instance, const wchar_t* window_class, const char* text, DWORD style, int id = 0,
           DWORD ex_style = 0) {
    // Size and place stay zero until lay_out(). For a child window the menu argument carries the
    // control's id, which comes back in WM_COMMAND.
    return CreateWindowExW(ex_style, window_class, files::widen(text).c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style,
                           0, 0, 0, 0, parent, reinterpret_cast<HMENU>(INT_PTR(id)), instance, nullptr);
}

}  // namespace

MainWindow::MainWindow(HINSTANCE instance, const files::FileSystem& files, steps::Printer& printer,
                       files::Shell& shell, steps::Clock clock)
    : white_(CreateSolidBrush(RGB(255, 255, 255))),
      operator_(files),
      stocktake_(*this, operator_, files, printer, shell, std::move(clock)) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = object_procedure<MainWindow>;
    window_class.hInstance = instance;
    window_class.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_APP));
    window_class.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_APP), IMAGE_ICON,
                                                         GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A class background given as a system colour must be the colour's index plus one.
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    window_class.lpszClassName = kWindowClass;
    RegisterClassExW(&window_class);
    // Created with no size, because the dpi that turns twips into pixels can only be asked of an
    // existing window.
    window_ = CreateWindowExW(0, kWindowClass, files::widen(app::kApplicationTitle).c_str(), kWindowStyle,
                              CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, nullptr, nullptr, instance, this);
    dpi_ = dpi_of(window_);
    create_controls(instance);
    operator_.attach(window_, status_);
    lay_out();
    // The form's measures are those of the client area. Adjusting adds the caption and borders
    // around it, which makes left and top negative, so the outer size is taken as a difference.
    RECT frame{0, 0, px(app::kFormWidth), px(app::kFormHeight)};
    AdjustWindowRectEx(&frame, kWindowStyle, FALSE, 0);
    SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

MainWindow::~MainWindow() {
    // Closing the window has usually destroyed it already. If not, it goes first, so that no
    // control still uses the fonts and the brush deleted below.
    if (IsWindow(window_)) DestroyWindow(window_);
    for (HFONT f : caption_fonts_) DeleteObject(f);
    DeleteObject(font_);
    DeleteObject(white_);
}

void MainWindow::create_controls(HINSTANCE instance) {
    // Children are created in the keyboard order, which is also their stacking order: the focus
    // takers first, then the labels, the frames last, below the buttons that lie on them.
    store_choice_ = child(window_, instance, WC_COMBOBOXW, "", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP,
                          IDC_STORE_CHOICE);
    SetWindowTextW(store_choice_, files::widen(app::kStoreChoiceText).c_str());
    custom_box_ = child(window_, instance, WC_EDITW, app::kCustomStoreText, ES_AUTOHSCROLL | WS_TABSTOP, IDC_CUSTOM_STORE,
                        WS_EX_CLIENTEDGE);
    // Steps count from 1 and the array from 0: button 6 sits in buttons_[5] and has the id
    // IDC_STEP_BUTTON + 6.
    for (int button : app::kStepButtonTabOrder)
        buttons_[button - 1] = child(window_, instance, WC_BUTTONW, app::kStepButtons[button - 1].caption,
                                     BS_PUSHBUTTON | BS_MULTILINE | WS_TABSTOP, IDC_STEP_BUTTON + button);
    status_ = child(window_, instance, WC_STATICW, app::kStatusLabelText, SS_LEFT | SS_NOPREFIX, IDC_STATUS_LINE);
    store_label_ = child(window_, instance, WC_STATICW, app::kStoreLabelText, SS_LEFT | SS_NOPREFIX);
    label1_ = child(window_, instance, WC_STATICW, app::kLabel1Text, SS_LEFT | SS_NOPREFIX);
    frame1_ = child(window_, instance, WC_BUTTONW, app::kFrame1Title, BS_GROUPBOX);
    frame2_ = child(window_, instance, WC_BUTTONW, app::kFrame2Title, BS_GROUPBOX);
    pack_frame_ = child(window_, instance, WC_BUTTONW, app::kPackFrameTitle, BS_GROUPBOX);
    SetFocus(store_choice_);
}

void MainWindow::lay_out() {
    // The offsets dx and dy are twips, added before the conversion; extra_height is already in
    // pixels.
    const auto place = [this](HWND control, const app::TwipsRect& r, int dx = 0, int dy = 0, int extra_height = 0) {
        SetWindowPos(control, nullptr, px(r.left + dx), px(r.top + dy), px(r.width), px(r.height) + extra_height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    };
    place(status_, app::kStatusLabel.place);
    place(store_label_, app::kStoreLabel.place);
    place(store_choice_, app::kStoreChoice.place, 0, 0, px(2400));  // and the list that drops down
    place(custom_box_, app::kCustomStoreBox.place);
    place(frame1_, app::kFrame1.place);
    // The label's place is relative to its frame, but its parent is the window, so the frame's
    // corner is added. The seventh button is placed the same way in the pack frame.
    place(label1_, app::kLabel1.place, app::kFrame1.place.left, app::kFrame1.place.top);
    place(frame2_, app::kFrame2.place);
    place(pack_frame_, app::kPackFrame.place);
    for (int i = 0; i < 7; ++i) {
        const app::TwipsRect& at = app::kStepButtonPlaces[std::size_t(i)];
        if (i == 6) place(buttons_[6], at, app::kPackFrame.place.left, app::kPackFrame.place.top);
        else place(buttons_[std::size_t(i)], at);
    }

    // The old font is deleted only at the end, once the controls and the captions have been given
    // their new ones.
    HFONT old = font_;
    font_ = gui_font_at(dpi_);
    for (HWND control : {status_, store_label_, store_choice_, custom_box_, frame1_, label1_, frame2_, pack_frame_})
        SendMessageW(control, WM_SETFONT, WPARAM(font_), TRUE);
    // Runs after the placing, because the fitting measures each button's client area.
    for (int button = 1; button <= 7; ++button) fit_caption(button);
    if (old) DeleteObject(old);
}

// Measures the caption at the form's 9 pt and then one pixel smaller each time, until its wrapped
// height fits or 7 pt is reached. At 96 dpi that means 12, 11, 10 and at last 9 pixels, which is
// kept even if the caption is still too tall.
void MainWindow::fit_caption(int button) {
    HWND control = buttons_.at(std::size_t(button - 1));
    RECT client;
    GetClientRect(control, &client);
    // The button's edge, its focus rectangle and a pixel of air on each side.
    const int inset = MulDiv(4, int(dpi_), 96);
    const int width = client.right - 2 * inset, height = client.bottom - 2 * inset;
    const std::wstring caption = text_of(control);
    HDC dc = GetDC(control);
    // font_ is shared with the other controls and is never deleted here; fitted holds only a font
    // made in this loop, and stays null if font_ already fits.
    HFONT font = font_, fitted = nullptr;
    for (int pixels = MulDiv(9, int(dpi_), 72);; --pixels) {
        HGDIOBJ before = SelectObject(dc, font);
        RECT drawn{0, 0, width, 0};
        // DT_CALCRECT draws nothing: it wraps the text at the given width and sets the bottom to
        // the height needed.
        DrawTextW(dc, caption.c_str(), -1, &drawn, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
        // A font must not be deleted while a device context holds it, so the previous one is
        // selected back before the loop drops this one.
        SelectObject(dc, before);
        if (drawn.bottom <= height || pixels <= MulDiv(7, int(dpi_), 72)) break;
        if (fitted) DeleteObject(fitted);
        font = fitted = gui_font(pixels - 1);
    }
    ReleaseDC(control, dc);
    // The button gets its new font before the one kept from the last fitting is deleted.
    SendMessageW(control, WM_SETFONT, WPARAM(font), TRUE);
    HFONT& kept = caption_fonts_.at(std::size_t(button - 1));
    if (kept) DeleteObject(kept);
    kept = fitted;
}

LRESULT MainWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_COMMAND: {
            const int id = LOWORD(wparam);
            // Step ids run from IDC_STEP_BUTTON + 1 to + 7, so the difference is the step's
            // number, 1 to 7.
            if (HIWORD(wparam) == BN_CLICKED && id > IDC_STEP_BUTTON && id <= IDC_STEP_BUTTON + 7) {
                stocktake_.press(id - IDC_STEP_BUTTON);
                return 0;
            }
            if (id == IDC_STORE_CHOICE && HIWORD(wparam) == CBN_SELCHANGE) {
                // The edit part shows the entry only after this notice: the handler reads it now.
                const LRESULT index = SendMessageW(store_choice_, CB_GETCURSEL, 0, 0);
                // With no entry selected the edit part keeps its text, and the handler runs all
                // the same.
                if (index != CB_ERR) select_store(int(index));
                stocktake_.门店选择_Click();
                return 0;
            }
            break;
        }
        // An edit control asks for its colours with WM_CTLCOLOREDIT while enabled but with
        // WM_CTLCOLORSTATIC while disabled, so both messages share this branch and the custom box
        // is found in either state.
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT: {
            HDC dc = reinterpret_cast<HDC>(wparam);
            const HWND control = reinterpret_cast<HWND>(lparam);
            if (control == status_) {
                SetTextColor(dc, operator_.status_colour());
                SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
                // The text colours cover only the characters; the returned brush fills the rest of
                // the control. The control does not take the brush over, so white_ lives as long
                // as the window object.
                return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
            }
            if (control == custom_box_) {
                const bool white = custom_background_ == app::BoxBackground::White;
                SetBkColor(dc, white ? RGB(255, 255, 255) : GetSysColor(COLOR_BTNFACE));
                return reinterpret_cast<LRESULT>(white ? white_ : GetSysColorBrush(COLOR_BTNFACE));
            }
            break;
        }
        case WM_DPICHANGED: {
            // dpi_ has to hold the new value before lay_out(), which reads it through px() and for
            // the fonts.
            dpi_ = follow_dpi_change(window_, wparam, lparam);
            lay_out();
            return 0;
        }
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProcW(window_, message, wparam, lparam);
}

void MainWindow::set_store_list(const std::vector<std::string>& entries) {
    SendMessageW(store_choice_, CB_RESETCONTENT, 0, 0);
    // The widened text is a temporary that lives until SendMessageW returns, by which time the
    // list has its own copy.
    for (const std::string& e : entries)
        SendMessageW(store_choice_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(files::widen(e).c_str()));
}

// Selects an entry and writes its text into the edit part at once, so that store_text() returns it
// even while a selection notice is still being handled. The index must name an existing entry.
// CB_SETCURSEL sends no CBN_SELCHANGE, so this does not come back into handle().
void MainWindow::select_store(int index) {
    SendMessageW(store_choice_, CB_SETCURSEL, WPARAM(index), 0);
    std::wstring entry(std::size_t(SendMessageW(store_choice_, CB_GETLBTEXTLEN, WPARAM(index), 0)) + 1, L'\0');
    entry.resize(std::size_t(SendMessageW(store_choice_, CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(entry.data()))));
    SetWindowTextW(store_choice_, entry.c_str());
}

// Returns what stands in the edit part, whether chosen from the list or typed.
std::string MainWindow::store_text() const { return files::narrow(text_of(store_choice_)); }
std::string MainWindow::custom_text() const { return files::narrow(text_of(custom_box_)); }
void MainWindow::set_custom_text(const std::string& text) { SetWindowTextW(custom_box_, files::widen(text).c_str()); }

void MainWindow::set_custom_box(bool enabled, bool visible, app::BoxBackground background) {
    // Stored before the box is invalidated, because the repaint asks handle() for the colours and
    // reads it there.
    custom_background_ = background;
    EnableWindow(custom_box_, enabled);
    ShowWindow(custom_box_, visible ? SW_SHOWNA : SW_HIDE);
    InvalidateRect(custom_box_, nullptr, TRUE);
}

// Reads the box's own style bit: IsWindowVisible would also answer no while the main window is
// still hidden, as it is during load().
bool MainWindow::custom_box_visible() const { return (GetWindowLongPtrW(custom_box_, GWL_STYLE) & WS_VISIBLE) != 0; }
void MainWindow::focus_custom_box() { SetFocus(custom_box_); }

void MainWindow::set_caption(int button, const std::string& caption) {
    // Buttons count from 1 to 7; at() throws for any other number. The new text may need another
    // font size, hence the fitting afterwards.
    SetWindowTextW(buttons_.at(std::size_t(button - 1)), files::widen(caption).c_str());
    fit_caption(button);
}

void MainWindow::set_title(const std::string& title) { SetWindowTextW(window_, files::widen(title).c_str()); }

}  // namespace win32
