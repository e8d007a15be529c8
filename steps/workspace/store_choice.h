#pragma once
// What button 1 reads from the window: the store choice, and the custom-store box into which it
// moves the focus when the custom name is missing. Each face implements it with its controls.
#include <string>

namespace steps {

class StoreChoice {
public:
    virtual ~StoreChoice() = default;
    virtual std::string store_text() const = 0;   // 门店选择: the entry or what was typed
    virtual std::string custom_text() const = 0;  // 自定义门店输入
    virtual bool custom_box_visible() const = 0;
    virtual void focus_custom_box() = 0;
};

// The list entry that asks for the store's name in the custom box.
inline constexpr const char* kCustomStore = "自定义门店";

}  // namespace steps
