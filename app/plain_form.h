#pragma once
// The window's controls as plain data: the form of stocktake-cli and of the tests.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "stocktake.h"
#include "store_form.h"

namespace app {

class PlainForm : public StoreForm {
public:
    PlainForm();

    void set_store_list(const std::vector<std::string>& entries) override { store_list = entries; }
    void select_store(int index) override;
    std::string store_text() const override { return store; }
    std::string custom_text() const override { return custom; }
    void set_custom_text(const std::string& text) override { custom = text; }
    void set_custom_box(bool enabled, bool visible, BoxBackground background) override;
    bool custom_box_visible() const override { return custom_visible; }
    void focus_custom_box() override { focus = "自定义门店输入"; }
    void set_caption(int button, const std::string& caption) override { captions.at(button - 1) = caption; }
    void set_title(const std::string& text) override;

    std::vector<std::string> store_list;
    int selected = -1;
    std::string store = "请选择门店";
    std::string custom = "请输入自定义门店名称";
    bool custom_enabled = true;
    bool custom_visible = true;
    BoxBackground custom_background = BoxBackground::White;
    std::string focus = "门店选择";  // the name of the control that holds the keyboard focus
    std::array<std::string, 7> captions;
    std::string title = kApplicationTitle;
    std::function<void(const std::string&)> title_changed;  // stocktake-cli prints it
};

// The window driven by hand as a person would: what stocktake-cli's actions and the tests do.
class PlainWindow {
public:
    PlainWindow(steps::Operator& op, const files::FileSystem& files, steps::Printer& printer, files::Shell& shell,
                steps::Clock clock, steps::Desktop desktop = {})
        : stocktake(form, op, files, printer, shell, std::move(clock), std::move(desktop)) {}

    void load() { stocktake.窗体加载(); }
    void select(int index);                // picks a list entry: the selection handler runs
    void type(const std::string& text);    // types over the combo box's text: no handler runs
    bool custom(const std::string& text);  // false while the custom box is hidden or disabled
    void click(int button);                // the button takes the focus, then its step runs

    PlainForm form;
    Stocktake stocktake;
};

}  // namespace app
