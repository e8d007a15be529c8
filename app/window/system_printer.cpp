#include "system_printer.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "outside/print/outputs.h"

namespace window {

int SystemPrinter::print(const print::Printout& p) {
    const std::optional<int> pages = print::print_to_default_printer(print::paginate(p), p.title());
    if (!pages) throw print::no_printer();
    return *pages;
}

void SystemPrinter::preview(const print::Printout& p) {
    try {
        preview_ = std::make_unique<PreviewWindow>(print::paginate(p), QString::fromStdString(p.title()));
    } catch (const std::exception&) {
        // Only a courtesy beside the question: the question is asked all the same.
        preview_.reset();
        return;
    }
    // Beside the main window and wholly on the screen (a store's laptop may have 768 lines).
    const QRect main = beside_ ? beside_->frameGeometry() : QRect(0, 0, 0, 0);
    const QScreen* screen = beside_ ? beside_->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768);
    preview_->resize(std::min(preview_->width(), room.width() * 9 / 10), std::min(preview_->height(), room.height() * 9 / 10));
    int x = main.right() + 8;
    if (x + preview_->width() > room.right()) x = std::max(room.left(), room.right() - preview_->width());
    const int y = std::clamp(main.top(), room.top(), std::max(room.top(), room.bottom() - preview_->height()));
    preview_->move(x, y);
    preview_->show();
    preview_->raise();
}

}  // namespace window
