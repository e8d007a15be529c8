#pragma once
#include <QIcon>

namespace window {

// The application icon: one 48 × 48 image in 32-bit colour, drawn here rather than shipped.
QIcon app_icon();

}  // namespace window
