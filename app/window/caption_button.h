#pragma once
// A command button whose caption wraps inside the button, as the staff's Windows buttons do:
// "4、盘点报表盘点差异处理" is wider than its button at the system font.
#include <QPushButton>

namespace window {

class CaptionButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace window
