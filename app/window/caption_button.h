#pragma once
// A command button whose caption wraps inside the button, as the staff's Windows buttons do:
// "4、盘点报表盘点差异处理" is wider than its button at the system font. Every line of the caption
// shows: where the font's lines are too tall for the button, the caption is drawn smaller.
#include <QPushButton>

namespace window {

class CaptionButton : public QPushButton {
public:
    using QPushButton::QPushButton;

    QRect caption_area() const;                     // inside the button's frame
    QFont caption_font(const QRect& area) const;  // the font the caption is drawn in

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace window
