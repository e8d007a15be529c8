#pragma once
// The Operator port with real dialogs, modal over the window, and the window's status line.
#include <QLabel>
#include <QWidget>
#include <memory>

#include "outside/files/files.h"
#include "steps/common/operator.h"

namespace window {

class QtOperator : public steps::Operator {
public:
    QtOperator(QWidget& window, QLabel& status_label, const files::FileSystem& files)
        : window_(window), status_label_(status_label), files_(files) {}

    steps::Answer message(const std::string& text, steps::Icon icon, steps::Buttons buttons,
                          const std::optional<std::string>& title) override;
    std::optional<std::string> input(const std::string& title, const std::string& prompt,
                                     const std::string& default_text) override;
    void status(const std::string& text, steps::StatusColour colour) override;
    void yield() override;
    void open(const std::string& path) override;

private:
    QWidget& window_;
    QLabel& status_label_;
    const files::FileSystem& files_;
};

QString qt_text(const std::string& utf8);  // CR LF becomes the line break Qt draws

}  // namespace window
