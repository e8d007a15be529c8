#pragma once
// The form 晨溪优选盘点软件 as a window of its own: the store choice, the status line and the seven
// step buttons, placed from the form's twips at the monitor's dpi in the system's GUI font, 宋体
// 9 pt. It follows the window from monitor to monitor (per-monitor dpi).
#include <windows.h>

#include <array>

#include "app/stocktake.h"
#include "app/store_form.h"
#include "win32_operator.h"

namespace win32 {

inline constexpr wchar_t kWindowClass[] = L"晨溪优选盘点软件";

class MainWindow : public app::StoreForm {
public:
    MainWindow(HINSTANCE instance, const files::FileSystem& files, steps::Printer& printer, files::Shell& shell,
               steps::Clock clock);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    void load() { stocktake_.窗体加载(); }  // once, before the window shows
    HWND handle() const { return window_; }

    // app::StoreForm
    void set_store_list(const std::vector<std::string>& entries) override;
    void select_store(int index) override;
    std::string store_text() const override;
    std::string custom_text() const override;
    void set_custom_text(const std::string& text) override;
    void set_custom_box(bool enabled, bool visible, app::BoxBackground background) override;
    bool custom_box_visible() const override;
    void focus_custom_box() override;
    void set_caption(int button, const std::string& caption) override;
    void set_title(const std::string& title) override;

private:
    template <class T>
    friend LRESULT CALLBACK object_procedure(HWND, UINT, WPARAM, LPARAM);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    void create_controls(HINSTANCE instance);
    void lay_out();                // every place and font at dpi_
    void fit_caption(int button);  // the largest font, up to the form's, at which the caption shows whole
    int px(int twips) const { return MulDiv(twips, int(dpi_), 1440); }

    HWND window_ = nullptr;
    UINT dpi_ = 96;
    HFONT font_ = nullptr;
    std::array<HFONT, 7> caption_fonts_{};  // where a caption needs a smaller one than font_
    HWND status_ = nullptr, store_label_ = nullptr, store_choice_ = nullptr, custom_box_ = nullptr;
    HWND frame1_ = nullptr, label1_ = nullptr, frame2_ = nullptr, pack_frame_ = nullptr;
    std::array<HWND, 7> buttons_{};
    app::BoxBackground custom_background_ = app::BoxBackground::White;
    HBRUSH white_ = nullptr;
    Win32Operator operator_;
    app::Stocktake stocktake_;
};

}  // namespace win32
