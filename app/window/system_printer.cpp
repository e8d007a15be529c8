/*
 * Sends a printout to the system's default printer, or lays it out as pages in a preview window
 * owned by this object. The preview stands beside the window named by show_beside(), and a later
 * preview replaces it.
 */
#include "system_printer.h"

#include <QGuiApplication>
#include <QScreen>

#include "app/default_printer.h"
#include "app/preview.h"

namespace window {

int SystemPrinter::print(const print::Printout& p) {
    return app::print_on_default_printer(p);
}

void SystemPrinter::preview(const print::Printout& p) {
    try {
        // The new window is complete before the assignment destroys the old one.
        preview_ = std::make_unique<PreviewWindow>(print::paginate(p), QString::fromStdString(p.title()));
    } catch (const std::exception&) {
        // Only a courtesy beside the question: the question is asked all the same.
        preview_.reset();
        return;
    }
    const auto screen_rect = [](const QRect& r) { return app::ScreenRect{r.x(), r.y(), r.width(), r.height()}; };
    // Without a window to stand beside, the primary screen and an empty rectangle are used; with
    // no screen at all, 1366 by 768.
    const QScreen* screen = beside_ ? beside_->screen() : QGuiApplication::primaryScreen();
    const app::ScreenRect place =
        app::preview_place(screen_rect(beside_ ? beside_->frameGeometry() : QRect()),
                           screen_rect(screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768)),
                           preview_->width(), preview_->height());
    preview_->resize(place.width, place.height);
    preview_->move(place.left, place.top);
    preview_->show();
    preview_->raise();
}

}  // namespace window
