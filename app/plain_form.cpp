/*
 * Keeps the form's state in plain fields and plays a person's actions on it. Each PlainWindow
 * action moves the focus first, so a step that runs finds it on the control used.
 */
#include "plain_form.h"

#include <stdexcept>

namespace app {

PlainForm::PlainForm() {
    for (std::size_t i = 0; i < kStepButtons.size(); ++i) captions[i] = kStepButtons[i].caption;
}

void PlainForm::select_store(int index) {
    // Checked before any change, so a bad index leaves the old selection in place.
    if (index < 0 || index >= static_cast<int>(store_list.size()))
        throw std::out_of_range("no store list entry " + std::to_string(index));
    selected = index;
    store = store_list[index];
}

void PlainForm::set_custom_box(bool enabled, bool visible, BoxBackground background) {
    custom_enabled = enabled;
    custom_visible = visible;
    custom_background = background;
}

void PlainForm::set_title(const std::string& text) {
    title = text;
    if (title_changed) title_changed(title);
}

void PlainWindow::select(int index) {
    form.focus = "门店选择";
    form.select_store(index);
    stocktake.门店选择_Click();
}

void PlainWindow::type(const std::string& text) {
    form.focus = "门店选择";
    // Leaves form.selected as it was.
    form.store = text;
}

bool PlainWindow::custom(const std::string& text) {
    if (!form.custom_visible || !form.custom_enabled) return false;
    form.focus = "自定义门店输入";
    form.custom = text;
    return true;
}

void PlainWindow::click(int button) {
    // at() throws for button 0 or 8 before the step runs.
    form.focus = kStepButtons.at(button - 1).name;
    stocktake.click(button);
}

}  // namespace app
