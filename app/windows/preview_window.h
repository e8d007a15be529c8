#pragma once
// The print preview: a window of its own beside the main window, owned by it but not modal, with
// the pages of a saved table as they print (the same layout, the same GDI painter), the page in
// view and a zoom. It stays usable while the print question waits, which is modal to the main
// window only.
#include <windows.h>

#include <array>
#include <string>

#include "outside/print/pages.h"
#include "pages_view.h"

namespace win32 {

inline constexpr wchar_t kPreviewClass[] = L"晨溪优选打印预览";

struct Zoom {
    const char* text;
    double factor;
};
inline constexpr std::array<Zoom, 7> kZooms{{{"适合宽度", PagesView::kFitWidth},
                                             {"50%", 0.5},
                                             {"75%", 0.75},
                                             {"100%", 1.0},
                                             {"125%", 1.25},
                                             {"150%", 1.5},
                                             {"200%", 2.0}}};

class PreviewWindow {
public:
    // Shows the pages beside `owner`, wholly on its monitor, without taking the focus from it.
    PreviewWindow(HINSTANCE instance, HWND owner, print::Document doc, const std::string& table_name);
    ~PreviewWindow();
    PreviewWindow(const PreviewWindow&) = delete;
    PreviewWindow& operator=(const PreviewWindow&) = delete;

    HWND handle() const { return window_; }  // none once the staff closed it

private:
    template <class T>
    friend LRESULT CALLBACK object_procedure(HWND, UINT, WPARAM, LPARAM);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    int px(int at_96) const;  // pixels at dpi_ for pixels at 96 dpi
    void set_fonts();         // the font at dpi_, then lay_out()
    void lay_out();
    void place_beside(HWND owner);
    void show_page(int page);

    HWND window_ = nullptr;
    HWND count_ = nullptr, zoom_label_ = nullptr, zoom_ = nullptr;
    UINT dpi_ = 96;
    HFONT font_ = nullptr;
    PagesView view_;
};

}  // namespace win32
