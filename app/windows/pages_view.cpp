/*
 * Shows a document's pages in one scrolling column, each as a sheet of paper with a shadow on a
 * grey desk. Sizes follow from dots_per_point(), which makes one scale of the zoom, the dpi and,
 * when fitting the width, the client area. x_ and y_ are the scroll position in pixels at that
 * scale: a change of scale converts them in refit(), and relate() then clamps them and sets the
 * bars. Bars, wheel and keys all end in scroll_to(), and find_current_page() reports the page most
 * in view.
 */
#include "pages_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "outside/print/gdi_painter.h"
#include "window_procedure.h"

namespace win32 {
namespace {

const COLORREF kDesk = RGB(128, 128, 128), kShadow = RGB(64, 64, 64), kPaper = RGB(255, 255, 255);

void fill(HDC dc, const RECT& r, COLORREF colour) {
    SetBkColor(dc, colour);
    // Opaque text output with no characters fills the rectangle with the background colour, so no
    // brush has to be made.
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

// Rounds down, but lets 841.9999999 count as 842, so that an error in the floating-point product
// does not cost a pixel. At least 1, so a page is never without size.
int whole_pixels(double dots) { return std::max(1, int(std::floor(dots + 1e-6))); }

}  // namespace

PagesView::~PagesView() {
    if (window_) DestroyWindow(window_);
}

void PagesView::create(HINSTANCE instance, HWND parent, int id, UINT dpi) {
    WNDCLASSEXW view_class{};
    view_class.cbSize = sizeof view_class;
    view_class.lpfnWndProc = object_procedure<PagesView>;
    view_class.hInstance = instance;
    view_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    view_class.lpszClassName = kPagesViewClass;
    RegisterClassExW(&view_class);  // fails harmlessly once it is registered
    // Set before the window is created, because messages sent during creation may already measure
    // with it.
    dpi_ = dpi;
    CreateWindowExW(WS_EX_CLIENTEDGE, kPagesViewClass, L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP,
                    0, 0, 0, 0, parent, reinterpret_cast<HMENU>(INT_PTR(id)), instance, this);
}

double PagesView::dots_per_point() const {
    // A point is 1/72 inch, so zoom 1 at 96 dpi gives 1.33 dots. A document without a paper width
    // is shown at zoom 1 instead of being divided by.
    if (zoom_ != kFitWidth || doc_.paper_width <= 0) return dpi_ / 72.0 * (zoom_ == kFitWidth ? 1 : zoom_);
    RECT client{};
    GetClientRect(window_, &client);
    // The page takes the client width less a gap on each side, at least 48 pixels: 1190 pixels for
    // paper 595 points wide make 2 dots per point.
    return std::max<LONG>(client.right - 2 * gap(), 48) / doc_.paper_width;
}

SIZE PagesView::page_size() const {
    const double dots = dots_per_point();
    return {whole_pixels(doc_.paper_width * dots), whole_pixels(doc_.paper_height * dots)};
}

// Each page brings the gap below it, and one more gap lies above the first: three pages of 1000
// pixels with gaps of 10 make 3040. An empty document is measured as one page.
SIZE PagesView::content_size() const {
    const SIZE page = page_size();
    return {page.cx + 2 * gap(), std::max(1, page_count()) * (page.cy + gap()) + gap()};
}

RECT PagesView::page_rect(int index) const {
    RECT client{};
    GetClientRect(window_, &client);
    const SIZE page = page_size();
    // Centred while the view is wider than the page, 200 from the left for a page of 600 in a view
    // of 1000; otherwise it starts at the gap. The result is in client coordinates, so the scroll
    // position is taken off.
    const int left = std::max<int>(gap(), (client.right - page.cx) / 2) - x_;
    const int top = gap() + index * (page.cy + gap()) - y_;
    return {left, top, left + page.cx, top + page.cy};
}

// The outer size at which one whole page shows at zoom 1, whatever the zoom now is. It counts the
// sunken edge and the vertical bar, which is always there.
SIZE PagesView::size_for_a_page() const {
    const double dots = dpi_ / 72.0;
    const int edges = 2 * GetSystemMetrics(SM_CXEDGE) + 2 * gap();
    return {whole_pixels(doc_.paper_width * dots) + edges + GetSystemMetrics(SM_CXVSCROLL),
            whole_pixels(doc_.paper_height * dots) + edges};
}

void PagesView::set_zoom(double zoom) {
    // Has to be measured before the scale changes, since refit() compares the old size with the
    // new.
    const SIZE before = content_size();
    zoom_ = zoom;
    refit(before);
}

void PagesView::set_dpi(UINT dpi) {
    const SIZE before = content_size();
    dpi_ = dpi;
    refit(before);
}

void PagesView::refit(SIZE before) {
    const SIZE after = content_size();
    // Keeps the same part of the document in view: 500 of 2000 becomes 1000 of 4000.
    x_ = MulDiv(x_, after.cx, before.cx);
    y_ = MulDiv(y_, after.cy, before.cy);
    relate();
}

void PagesView::relate() {
    if (relating_) return;  // a scroll bar that comes or goes sends WM_SIZE while it is set
    relating_ = true;
    // Setting a bar can change the client area, and with it the fitted scale and the limits, so
    // the work is repeated until the area stays the same, three times at most.
    for (int round = 0; round < 3; ++round) {
        RECT before{}, after{};
        GetClientRect(window_, &before);
        const SIZE content = content_size();
        x_ = std::clamp<int>(x_, 0, std::max<int>(0, content.cx - before.right));
        y_ = std::clamp<int>(y_, 0, std::max<int>(0, content.cy - before.bottom));
        // The vertical bar always shows, so that fitting the width never makes it come and go.
        SCROLLINFO vertical{sizeof vertical, SIF_ALL | SIF_DISABLENOSCROLL, 0, content.cy - 1, UINT(before.bottom), y_, 0};
        // With a range up to content - 1 and a page as high as the view, the thumb stops at
        // content - view, the same limit as the clamp above: 3000 - 800 = 2200.
        SetScrollInfo(window_, SB_VERT, &vertical, TRUE);
        SCROLLINFO horizontal{sizeof horizontal, SIF_ALL, 0, content.cx - 1, UINT(before.right), x_, 0};
        SetScrollInfo(window_, SB_HORZ, &horizontal, TRUE);
        GetClientRect(window_, &after);
        if (EqualRect(&before, &after)) break;
    }
    relating_ = false;
    InvalidateRect(window_, nullptr, FALSE);
    find_current_page();
}

void PagesView::scroll_to(int x, int y) {
    RECT client{};
    GetClientRect(window_, &client);
    const SIZE content = content_size();
    x = std::clamp<int>(x, 0, std::max<int>(0, content.cx - client.right));
    y = std::clamp<int>(y, 0, std::max<int>(0, content.cy - client.bottom));
    if (x == x_ && y == y_) return;
    // The picture moves against the scroll position: going down by 40 gives dy = -40.
    const int dx = x_ - x, dy = y_ - y;
    x_ = x, y_ = y;
    SetScrollPos(window_, SB_HORZ, x_, TRUE);
    SetScrollPos(window_, SB_VERT, y_, TRUE);
    // What stays in view moves; only what comes into view is painted.
    ScrollWindowEx(window_, dx, dy, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
    find_current_page();
}

void PagesView::scroll_bar(int bar, int code) {
    SCROLLINFO info{sizeof info, SIF_ALL};
    GetScrollInfo(window_, bar, &info);
    // A page step leaves one line of the old view in sight, and is never smaller than a line.
    const int line = MulDiv(20, int(dpi_), 96), page = std::max(line, int(info.nPage) - line);
    int at = info.nPos;
    switch (code) {
        case SB_LINEUP: at -= line; break;
        case SB_LINEDOWN: at += line; break;
        case SB_PAGEUP: at -= page; break;
        case SB_PAGEDOWN: at += page; break;
        case SB_TOP: at = 0; break;
        // nMax lies beyond the last valid position; scroll_to() clamps it.
        case SB_BOTTOM: at = info.nMax; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: at = info.nTrackPos; break;
        default: return;
    }
    if (bar == SB_VERT) scroll_to(x_, at);
    else scroll_to(at, y_);
}

// Picks the page with the greatest visible height; on a tie the earlier one stays. Only the pages
// around the view are tried, one more on either side. on_page is called only when the page
// changes, after current_ is set.
void PagesView::find_current_page() {
    RECT client{};
    GetClientRect(window_, &client);
    const int stride = page_size().cy + gap();
    int best = 0, most = -1;
    for (int i = std::max(0, y_ / stride - 1); i < page_count() && i <= (y_ + client.bottom) / stride + 1; ++i) {
        const RECT page = page_rect(i);
        const int seen = std::min<int>(page.bottom, client.bottom) - std::max<int>(page.top, 0);
        if (seen > most) best = i, most = seen;
    }
    if (best == current_) return;
    current_ = best;
    if (on_page) on_page(current_);
}

void PagesView::paint() {
    PAINTSTRUCT ps;
    HDC screen = BeginPaint(window_, &ps);
    const RECT area = ps.rcPaint;
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width > 0 && height > 0) {
        // The invalid area is composed in a bitmap and copied in one go, so that desk, shadow and
        // paper do not flicker on the screen.
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
        HGDIOBJ before = SelectObject(dc, bitmap);
        fill(dc, {0, 0, width, height}, kDesk);
        const int shadow = MulDiv(3, int(dpi_), 96), stride = page_size().cy + gap();
        // The shadow counts as part of its page. With pages of 1000, gap 10 and shadow 3, row 1012
        // is the last of page 0's shadow, and (1012 - 13) / 1010 still gives 0.
        const int first = std::max(0, (y_ + int(area.top) - gap() - shadow) / stride);
        for (int i = first; i < page_count() && i <= (y_ + int(area.bottom)) / stride; ++i) {
            RECT page = page_rect(i), seen{};
            // The bitmap begins at the corner of the invalid area, not of the client area.
            OffsetRect(&page, -area.left, -area.top);
            RECT below = page;
            OffsetRect(&below, shadow, shadow);
            fill(dc, below, kShadow);  // a shadow, as paper lies on a desk
            fill(dc, page, kPaper);
            const RECT bitmap_area{0, 0, width, height};
            // Only the shadow reaches into the area, so there is no text to paint.
            if (!IntersectRect(&seen, &page, &bitmap_area)) continue;
            // Restored below on success and failure alike, so one page's clipping does not reach
            // the next.
            const int saved = SaveDC(dc);
            IntersectClipRect(dc, seen.left, seen.top, seen.right, seen.bottom);
            try {
                print::paint_page(dc, doc_, doc_.pages[std::size_t(i)], dots_per_point(), POINT{page.left, page.top});
            } catch (...) {
                // A page that cannot be painted stays blank: the preview never ends the step.
            }
            RestoreDC(dc, saved);
        }
        BitBlt(screen, area.left, area.top, width, height, dc, 0, 0, SRCCOPY);
        SelectObject(dc, before);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    EndPaint(window_, &ps);
}

LRESULT PagesView::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_ERASEBKGND: return 1;  // paint() covers every pixel
        case WM_PAINT: paint(); return 0;
        case WM_SIZE: relate(); return 0;
        case WM_VSCROLL: scroll_bar(SB_VERT, LOWORD(wparam)); return 0;
        case WM_HSCROLL: scroll_bar(SB_HORZ, LOWORD(wparam)); return 0;
        case WM_MOUSEWHEEL: {
            // Stands if the system setting cannot be read.
            UINT lines = 3;
            SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
            RECT client{};
            GetClientRect(window_, &client);
            const int notch = lines == WHEEL_PAGESCROLL ? int(client.bottom) : int(lines) * MulDiv(20, int(dpi_), 96);
            // Turning the wheel away gives a positive delta and scrolls up. At 96 dpi and three
            // lines a full notch of 120 moves 60 pixels, and a fine wheel's 40 moves 20.
            scroll_to(x_, y_ - MulDiv(GET_WHEEL_DELTA_WPARAM(wparam), notch, WHEEL_DELTA));
            return 0;
        }
        case WM_KEYDOWN: {
            // Keys become scroll bar codes, so they move by the same steps. The left and right
            // codes equal those for up and down.
            static const std::pair<WPARAM, std::pair<int, int>> keys[] = {
                {VK_UP, {SB_VERT, SB_LINEUP}},     {VK_DOWN, {SB_VERT, SB_LINEDOWN}}, {VK_PRIOR, {SB_VERT, SB_PAGEUP}},
                {VK_NEXT, {SB_VERT, SB_PAGEDOWN}}, {VK_HOME, {SB_VERT, SB_TOP}},      {VK_END, {SB_VERT, SB_BOTTOM}},
                {VK_LEFT, {SB_HORZ, SB_LINEUP}},   {VK_RIGHT, {SB_HORZ, SB_LINEDOWN}},
            };
            for (const auto& [key, move] : keys)
                if (key == wparam) {
                    scroll_bar(move.first, move.second);
                    return 0;
                }
            break;
        }
        // Key messages go to the window with the focus, so a click takes it.
        case WM_LBUTTONDOWN: SetFocus(window_); return 0;
        // Keeps dialog navigation from using the arrow keys to move between controls.
        case WM_GETDLGCODE: return DLGC_WANTARROWS;
    }
    return DefWindowProcW(window_, message, wparam, lparam);
}

}  // namespace win32
