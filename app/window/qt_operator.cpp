/*
 * Puts the steps' questions, status texts and files before the user with Qt. message and input
 * block the step in an event loop of their own until answered, and yield runs waiting events in
 * the middle of a step. The window can thus receive clicks while a step is under way;
 * Stocktake::press drops those.
 */
#include "qt_operator.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "app/form_layout.h"
#include "app/stocktake.h"
#include "app/store_form.h"
#include "preview_window.h"
#include "outside/files/shell.h"

namespace window {
namespace {

QMessageBox::Icon qt_icon(steps::Icon icon) {
    switch (icon) {
        case steps::Icon::Error: return QMessageBox::Critical;
        case steps::Icon::Question: return QMessageBox::Question;
        case steps::Icon::Warning: return QMessageBox::Warning;
        case steps::Icon::Information: return QMessageBox::Information;
        // None leaves the switch and shares the return below, so each enumerator is named and no
        // default is needed.
        case steps::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

// The steps write line breaks as CR LF, while Qt breaks at LF alone: "a\r\nb" becomes "a\nb".
QString qt_text(const std::string& utf8) { return QString::fromStdString(utf8).replace("\r\n", "\n"); }

steps::Answer QtOperator::message(const std::string& text, steps::Icon icon, steps::Buttons buttons,
                                  const std::optional<std::string>& title) {
    // The application's title stands in only when no title is given; an empty one is kept. input
    // differs: there an empty title is replaced.
    QMessageBox box(qt_icon(icon), qt_text(title.value_or(app::kApplicationTitle)), qt_text(text),
                    QMessageBox::NoButton, &window_);
    // The staff's Windows shows these in Chinese; so do we, whatever Qt's own language.
    switch (buttons) {
        case steps::Buttons::Ok:
            // A standard button with a new text keeps its role and its code, so exec still returns
            // the value tested below.
            box.addButton(QMessageBox::Ok)->setText("确定");
            break;
        case steps::Buttons::YesNoCancel:
            box.addButton(QMessageBox::Yes)->setText("是(&Y)");
            box.addButton(QMessageBox::No)->setText("否(&N)");
            box.addButton(QMessageBox::Cancel)->setText("取消");
            break;
        case steps::Buttons::YesNo:
            box.addButton(QMessageBox::Yes)->setText("是(&Y)");
            box.addButton(QMessageBox::No)->setText("否(&N)");
            break;
    }
    // With a preview open only the main window waits for the answer: the pages stay scrollable.
    if (PreviewWindow::any_shown()) box.setWindowModality(Qt::WindowModal);
    // Ok has no case of its own: pressing it and closing an OK box both end in the Ok answer
    // below.
    switch (box.exec()) {
        case QMessageBox::Yes: return steps::Answer::Yes;
        case QMessageBox::No: return steps::Answer::No;
        case QMessageBox::Cancel: return steps::Answer::Cancel;
        default: break;
    }
    // Closing the box without a button: OK for an OK box, No for Yes/No (which cannot be closed
    // on Windows), Cancel where there is one.
    if (buttons == steps::Buttons::Ok) return steps::Answer::Ok;
    return buttons == steps::Buttons::YesNo ? steps::Answer::No : steps::Answer::Cancel;
}

std::optional<std::string> QtOperator::input(const std::string& title, const std::string& prompt,
                                             const std::string& default_text) {
    // Made on the stack with the main window as parent, so it is gone when the call returns.
    QInputDialog dialog(&window_);
    dialog.setWindowTitle(qt_text(title.empty() ? app::kApplicationTitle : title));
    dialog.setLabelText(qt_text(prompt));
    dialog.setTextValue(qt_text(default_text));
    dialog.setOkButtonText("确定");
    dialog.setCancelButtonText("取消");
    // Cancelling or closing gives nullopt, which a caller can tell from an empty text that was
    // accepted.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue().toStdString();
}

void QtOperator::status(const std::string& text, steps::StatusColour colour) {
    // Starts from the label's present palette, so that only the text colour changes.
    QPalette palette = status_label_.palette();
    // The number is read as 0xRRGGBB; this QColor constructor ignores the alpha bits, so the text
    // is opaque.
    palette.setColor(QPalette::WindowText, QColor(QRgb(app::status_rgb(colour))));
    status_label_.setPalette(palette);
    status_label_.setText(qt_text(text));
}

// A step runs on the window's own thread, so without this the status text it sets would not be
// painted until the step ends or asks something.
void QtOperator::yield() { QCoreApplication::processEvents(); }

void QtOperator::open(const std::string& path) {
    // hand_over keeps a failed opening to itself, so the step goes on and is not told.
    app::hand_over(files_, path);
}

}  // namespace window
