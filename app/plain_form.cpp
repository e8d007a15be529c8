#include "plain_form.h"

#include <stdexcept>

namespace app {

PlainForm::PlainForm() {
    for (std::size_t i = 0; i < kStepButtons.size(); ++i) captions[i] = kStepButtons[i].caption;
}

void PlainForm::select_store(int index) {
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

}  // namespace app
