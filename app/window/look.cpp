/*
 * Sets the font and, off Windows, the style for the whole application, so that widgets made later
 * start with them.
 */
#include "look.h"

#include <QApplication>
#include <QFont>
#include <QStringList>
#include <QStyleFactory>

namespace window {

void apply_window_look() {
    QFont font;
    font.setFamilies(QStringList{"宋体", "SimSun", "WenQuanYi Micro Hei", "Noto Sans CJK SC"});
    font.setPointSize(9);
    QApplication::setFont(font);
#ifndef Q_OS_WIN
    // create returns null for a style Qt does not have; the default one then stays.
    if (QStyle* style = QStyleFactory::create("Windows")) QApplication::setStyle(style);
#endif
}

}  // namespace window
