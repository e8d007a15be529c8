/*
 * Shows a laid-out document as white pages stacked on grey. PagesView takes the size of the whole
 * stack at the current zoom, the scroll area shows a part of it, and paintEvent paints the pages
 * that touch the exposed part. PreviewWindow adds the page count and the zoom list, whose changes
 * go to set_zoom, which resizes the stack and repaints it.
 */
#include "preview_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/preview.h"
#include "outside/print/painter.h"

namespace window {

namespace {
constexpr int kGap = 16;  // grey between the pages and around them
constexpr double kZooms[] = {0.5, 0.75, 1.0, 1.25, 1.5, 2.0};
}  // namespace

PagesView::PagesView(print::Document doc, QWidget* parent) : QWidget(parent), doc_(std::move(doc)) {
    // paintEvent fills the whole exposed rectangle itself, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    set_zoom(1.0);
}

// A point is 1/72 inch: at 96 dots per inch that is 1.333 dots, so a page 595 points wide takes
// 794 pixels after rounding up.
double PagesView::dots_per_point() const { return logicalDpiX() / 72.0; }

void PagesView::set_zoom(double zoom) {
    zoom_ = zoom;
    // page_rect repeats this size calculation; the two must agree, or the pages would not fit the
    // stack.
    const int w = int(std::ceil(doc_.paper_width * dots_per_point() * zoom_));
    const int h = int(std::ceil(doc_.paper_height * dots_per_point() * zoom_));
    // An empty document keeps the room of one page, so the view does not shrink to a strip.
    const int n = std::max<int>(1, int(doc_.pages.size()));
    // One gap above each page and one below the last: two pages 100 high need 2 × 116 + 16 = 248,
    // and the second starts at 132.
    resize(w + 2 * kGap, n * (h + kGap) + kGap);
    update();
}

QRect PagesView::page_rect(int index) const {
    const int w = int(std::ceil(doc_.paper_width * dots_per_point() * zoom_));
    const int h = int(std::ceil(doc_.paper_height * dots_per_point() * zoom_));
    return {kGap, kGap + index * (h + kGap), w, h};
}

void PagesView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.fillRect(event->rect(), QColor(128, 128, 128));
    for (int i = 0; i < int(doc_.pages.size()); ++i) {
        const QRect page = page_rect(i);
        if (!page.intersects(event->rect())) continue;
        p.fillRect(page.translated(3, 3), QColor(64, 64, 64));  // a shadow, as paper lies on a desk
        p.fillRect(page, Qt::white);
        // Saved for each page, so that its clip, shift and scale do not carry over to the next,
        // whose rectangle is in view coordinates.
        p.save();
        p.setClipRect(page);
        p.translate(page.topLeft());
        // The painter applies the zoom, so paint_page gets the dots per point without it;
        // otherwise it would count twice.
        p.scale(zoom_, zoom_);
        print::paint_page(p, doc_, doc_.pages[std::size_t(i)], dots_per_point());
        p.restore();
    }
}

PreviewWindow::PreviewWindow(print::Document doc, const QString& table_name) {
    setObjectName("打印预览");
    setWindowTitle(QString::fromStdString(app::preview_title(table_name.toStdString())));
    // Closing the main window ends the program even while a preview is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Counted before doc is moved into the view.
    const int pages = int(doc.pages.size());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 4, 8, 4);
    count_ = new QLabel(pages > 0 ? QString("共 %1 页").arg(pages) : QString(app::kNothingToPrint), this);
    zoom_ = new QComboBox(this);
    for (double z : kZooms) zoom_->addItem(QString("%1%").arg(int(z * 100)), z);
    // Index 2 is 100%, the zoom the view starts with. It is chosen before the signal is connected,
    // as view_ does not exist yet.
    zoom_->setCurrentIndex(2);
    bar->addWidget(count_);
    bar->addStretch();
    bar->addWidget(new QLabel("显示比例：", this));
    bar->addWidget(zoom_);
    layout->addLayout(bar);
    scroll_ = new QScrollArea(this);
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setAlignment(Qt::AlignHCenter);
    view_ = new PagesView(std::move(doc));
    // The scroll area takes ownership of the view, which was made without a parent.
    scroll_->setWidget(view_);
    layout->addWidget(scroll_);
    QObject::connect(zoom_, &QComboBox::currentIndexChanged, this,
                     [this](int index) { view_->set_zoom(zoom_->itemData(index).toDouble()); });
    resize(view_->width() + 40, 900);
}

bool PreviewWindow::any_shown() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Asks Qt for the windows instead of keeping a list, so a closed preview needs no signing off.
    // dynamic_cast, because the class has no Q_OBJECT for qobject_cast.
    return std::any_of(windows.begin(), windows.end(),
                       [](QWidget* w) { return w->isVisible() && dynamic_cast<PreviewWindow*>(w); });
}

}  // namespace window
