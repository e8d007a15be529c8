#pragma once
// The pages of a print document one below the other on a grey desk, at a zoom, painted by the GDI
// painter as they scroll into view, through a bitmap off the screen (no flicker). The scroll
// bars, the mouse wheel and the page keys move it.
#include <windows.h>

#include <functional>

#include "outside/print/pages.h"

namespace win32 {

inline constexpr wchar_t kPagesViewClass[] = L"晨溪优选打印预览页面";

class PagesView {
public:
    static constexpr double kFitWidth = 0;  // the zoom at which a page fills the view's width

    explicit PagesView(print::Document doc) : doc_(std::move(doc)) {}
    ~PagesView();
    PagesView(const PagesView&) = delete;
    PagesView& operator=(const PagesView&) = delete;

    void create(HINSTANCE instance, HWND parent, int id, UINT dpi);
    HWND handle() const { return window_; }
    int page_count() const { return int(doc_.pages.size()); }
    // The window size that shows one whole page at 100 %, with the view's edge and scroll bar.
    SIZE size_for_a_page() const;

    // kFitWidth or a factor of the paper's size at the monitor's dpi; the page in view stays.
    void set_zoom(double zoom);
    void set_dpi(UINT dpi);
    // The page (0-based) that takes most of the view, told to on_page whenever it changes.
    int current_page() const { return current_; }
    std::function<void(int page)> on_page;

private:
    template <class T>
    friend LRESULT CALLBACK object_procedure(HWND, UINT, WPARAM, LPARAM);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);

    double dots_per_point() const;  // at the zoom, fitted or chosen
    SIZE page_size() const;
    SIZE content_size() const;
    RECT page_rect(int index) const;  // in the view's client area, scrolled
    int gap() const { return MulDiv(16, int(dpi_), 96); }

    void paint();
    void scroll_to(int x, int y);
    void scroll_bar(int bar, int code);
    void refit(SIZE content_before);  // after the zoom or dpi changed: the same place in view
    void relate();  // after the view's size or the zoom changed: scroll bars, position, current page
    void find_current_page();

    print::Document doc_;
    HWND window_ = nullptr;
    UINT dpi_ = 96;
    double zoom_ = kFitWidth;
    int x_ = 0, y_ = 0;  // the scrolled offset of the view's top-left corner
    int current_ = 0;
    bool relating_ = false;
};

}  // namespace win32
