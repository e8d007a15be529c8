#include "caption_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace window {

QFont CaptionButton::caption_font(const QRect& area) const {
    // Where the system's font lines are taller than 宋体's, three lines would not fit the
    // button: the caption takes the largest half point size at which every line shows.
    QFont f = font();
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    while (f.pointSizeF() > 5 && QFontMetrics(f).boundingRect(area, flags, text()).height() > area.height())
        f.setPointSizeF(f.pointSizeF() - 0.5);
    return f;
}

QRect CaptionButton::caption_area() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    const int margin = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this) + 1;
    return rect().adjusted(margin, margin, -margin, -margin);
}

void CaptionButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    QRect area = caption_area();
    painter.setFont(caption_font(area));
    if (isDown()) area.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                                 style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    painter.setPen(palette().color(isEnabled() ? QPalette::ButtonText : QPalette::PlaceholderText));
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, text());
}

}  // namespace window
