/*
 * Builds the frame around the scrolling pages: a bar with the page number and the zoom choice, and
 * a PagesView filling the rest. The constructor makes the frame, the bar's controls and the view,
 * then sets fonts, which also lays everything out, and only then places and shows the window.
 * Afterwards messages drive it: a new size lays it out again, a zoom choice goes to the view, and
 * a dpi change goes to the fonts and then the view. The view answers through on_page, which
 * rewrites the page number.
 */
#include "preview_window.h"

#include <commctrl.h>

#include <stdexcept>

#include "app/preview.h"
#include "monitor.h"
#include "outside/files/native_path.h"
#include "resource.h"
#include "window_procedure.h"

namespace win32 {
namespace {

// Made with no size, since lay_out() places it; for a child window the menu argument carries the
// control's id.
HWND control(HWND parent, const wchar_t* window_class, const char* text, DWORD style, int id) {
    return CreateWindowExW(0, window_class, files::widen(text).c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(INT_PTR(id)), nullptr, nullptr);
}

constexpr int kBar = 32;  // the height of the bar above the pages, at 96 dpi

// Turns edges into a corner and a size: edges 100, 50, 900, 650 become left 100, top 50, width
// 800, height 600.
app::ScreenRect screen_rect(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

// "第 2 页 / 共 5 页" for the second page (0-based 1) of five.
std::string page_of_pages(int page, int pages) {
    return "第 " + std::to_string(page + 1) + " 页 / 共 " + std::to_string(pages) + " 页";
}

}  // namespace

PreviewWindow::PreviewWindow(HINSTANCE instance, HWND owner, print::Document doc, const std::string& table_name)
    : view_(std::move(doc)) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    // Sets window_ at WM_NCCREATE, so handle() can already use it for messages sent before
    // CreateWindowExW returns.
    window_class.lpfnWndProc = object_procedure<PreviewWindow>;
    window_class.hInstance = instance;
    window_class.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_APP));
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    window_class.lpszClassName = kPreviewClass;
    RegisterClassExW(&window_class);  // fails harmlessly once it is registered
    // Owned by the main window: above it, minimised with it, gone with it.
    window_ = CreateWindowExW(0, kPreviewClass, files::widen(app::preview_title(table_name)).c_str(),
                              WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, owner, nullptr,
                              instance, this);
    // The destructor does not run after this throw; WindowsPrinter::preview catches it and goes on
    // without a preview.
    if (!window_) throw std::runtime_error("the preview window was not made");
    // The owner's dpi, because place_beside() moves the window to the owner's monitor, wherever
    // the system first put it.
    dpi_ = dpi_of(owner ? owner : window_);
    count_ = control(window_, WC_STATICW, "", SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE, IDC_PREVIEW_PAGE_NUMBER);
    zoom_label_ = control(window_, WC_STATICW, "缩放：", SS_RIGHT | SS_NOPREFIX | SS_CENTERIMAGE, 0);
    zoom_ = control(window_, WC_COMBOBOXW, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, IDC_PREVIEW_ZOOM);
    // The list keeps the order of kZooms, because handle() uses the chosen index to look up the
    // factor.
    for (const Zoom& z : kZooms)
        SendMessageW(zoom_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(files::widen(z.text).c_str()));
    // This sends no CBN_SELCHANGE; entry 0 is kFitWidth, which the view starts with, so the two
    // agree.
    SendMessageW(zoom_, CB_SETCURSEL, 0, 0);
    view_.on_page = [this](int page) { show_page(page); };
    view_.create(instance, window_, IDC_PREVIEW_PAGES, dpi_);
    set_fonts();
    // on_page tells only of changes, so the first page, or that there is nothing to print, is
    // written here.
    show_page(view_.current_page());
    place_beside(owner);
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    UpdateWindow(window_);
}

// Once the window has been closed, window_ is already nullptr and nothing is destroyed twice. The
// font goes last, after the controls that draw with it.
PreviewWindow::~PreviewWindow() {
    if (window_) DestroyWindow(window_);
    if (font_) DeleteObject(font_);
}

// MulDiv rounds to the nearest pixel: 22 at 120 dpi is 27.5 and gives 28.
int PreviewWindow::px(int at_96) const { return MulDiv(at_96, int(dpi_), 96); }

void PreviewWindow::set_fonts() {
    HFONT old = font_;
    font_ = gui_font_at(dpi_);
    for (HWND c : {count_, zoom_label_, zoom_}) SendMessageW(c, WM_SETFONT, WPARAM(font_), TRUE);
    // The controls use the font without owning it, so the old one is deleted only after each has
    // the new one.
    if (old) DeleteObject(old);
    lay_out();
}

void PreviewWindow::lay_out() {
    RECT client{};
    GetClientRect(window_, &client);
    // In a client area 600 wide at 96 dpi, the combo box starts at 600 - 8 - 96 = 496 and its
    // label at 448.
    const int bar = px(kBar), margin = px(8), row = px(22), combo = px(96), label = px(48);
    SetWindowPos(count_, nullptr, margin, (bar - row) / 2, px(200), row, SWP_NOZORDER | SWP_NOACTIVATE);
    // A combo box's height includes its dropped list, hence 240 rather than the row's height.
    SetWindowPos(zoom_, nullptr, client.right - margin - combo, (bar - row) / 2, combo, px(240), SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(zoom_label_, nullptr, client.right - margin - combo - label, (bar - row) / 2, label, row,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(view_.handle(), nullptr, 0, bar, client.right, std::max<LONG>(0, client.bottom - bar),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void PreviewWindow::place_beside(HWND owner) {
    // As large as a page at 100 %, then narrowed to the room beside the main window.
    const SIZE view = view_.size_for_a_page();
    RECT frame{0, 0, view.cx, px(kBar) + view.cy};
    // Grows the client size by borders and caption; left and top become negative, so the sizes
    // below are taken as differences.
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    RECT main{};
    if (owner) GetWindowRect(owner, &main);
    MONITORINFO monitor{sizeof monitor};
    GetMonitorInfoW(MonitorFromWindow(owner ? owner : window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const app::ScreenRect at = app::preview_place(screen_rect(main), screen_rect(monitor.rcWork),
                                                  frame.right - frame.left, frame.bottom - frame.top);
    SetWindowPos(window_, nullptr, at.left, at.top, at.width, at.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void PreviewWindow::show_page(int page) {
    const int pages = view_.page_count();
    SetWindowTextW(count_, files::widen(pages > 0 ? page_of_pages(page, pages) : app::kNothingToPrint).c_str());
}

LRESULT PreviewWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_SIZE: lay_out(); return 0;
        case WM_COMMAND:
            if (LOWORD(wparam) == IDC_PREVIEW_ZOOM && HIWORD(wparam) == CBN_SELCHANGE) {
                const LRESULT chosen = SendMessageW(zoom_, CB_GETCURSEL, 0, 0);
                // CB_GETCURSEL gives -1 when nothing is chosen, which must not become an index.
                if (chosen >= 0 && chosen < LRESULT(kZooms.size())) view_.set_zoom(kZooms[std::size_t(chosen)].factor);
                // SetFocus would also activate the preview, so it is left out when another window
                // is active.
                if (GetActiveWindow() == window_) SetFocus(view_.handle());  // the wheel scrolls again
                return 0;
            }
            break;
        case WM_ACTIVATE:
            if (LOWORD(wparam) != WA_INACTIVE) SetFocus(view_.handle());
            return 0;
        case WM_MOUSEWHEEL: return SendMessageW(view_.handle(), message, wparam, lparam);
        case WM_DPICHANGED: {
            // dpi_ must be new before set_fonts(), as both the font and the layout are measured
            // with it.
            dpi_ = follow_dpi_change(window_, wparam, lparam);
            set_fonts();
            view_.set_dpi(dpi_);
            return 0;
        }
    }
    // WM_CLOSE ends here: the window is destroyed and window_ emptied, while this object lives on
    // until its owner drops it.
    return DefWindowProcW(window_, message, wparam, lparam);
}

}  // namespace win32
