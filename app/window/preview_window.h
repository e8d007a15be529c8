#pragma once
// The print preview: a window of its own, not modal, showing the pages of a saved table exactly as
// they print (the same layout and painting as the printer and the PDF), while the print question
// is open beside it. Pages are painted as they scroll into view, so a long table costs no memory.
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QWidget>

#include "outside/print/pages.h"

namespace window {

class PagesView : public QWidget {
public:
    explicit PagesView(print::Document doc, QWidget* parent = nullptr);
    void set_zoom(double zoom);
    double zoom() const { return zoom_; }
    const print::Document& document() const { return doc_; }
    QRect page_rect(int index) const;  // where page `index` (0-based) lies in the view

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double dots_per_point() const;
    print::Document doc_;
    double zoom_ = 1.0;
};

class PreviewWindow : public QWidget {
public:
    PreviewWindow(print::Document doc, const QString& table_name);
    // Whether a preview is on the screen (a question asked then leaves it free to use).
    static bool any_shown();
    int page_count() const { return int(view_->document().pages.size()); }
    PagesView* pages() const { return view_; }

private:
    QScrollArea* scroll_;
    PagesView* view_;
    QComboBox* zoom_;
    QLabel* count_;
};

}  // namespace window
