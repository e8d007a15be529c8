/*
 * Paints the icon with QPainter into an image and wraps it as a QIcon. The shapes go from back to
 * front, since each covers what lies under it: board, sheet, clip, lines, tick.
 */
#include "app_icon.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace window {

QIcon app_icon() {
    QImage image(48, 48, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; the corners around the board would show them.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A clipboard with a count sheet and a tick: the stocktake.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 84, 166));
    p.drawRoundedRect(QRectF(7, 5, 34, 41), 4, 4);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(11, 11, 26, 31));
    p.setBrush(QColor(120, 120, 120));
    p.drawRoundedRect(QRectF(17, 2, 14, 7), 2, 2);
    p.setPen(QPen(QColor(0, 84, 166), 2));
    for (int y : {17, 23, 29}) p.drawLine(QPointF(15, y), QPointF(33, y));
    p.setPen(QPen(QColor(0, 170, 0), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(20, 35);
    tick.lineTo(26, 41);
    tick.lineTo(42, 25);
    p.drawPath(tick);
    // Ends painting before the image is read for the pixmap.
    p.end();
    return QIcon(QPixmap::fromImage(image));
}

}  // namespace window
