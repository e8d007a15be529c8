/*
 * Builds the form's controls from the layout tables and puts them behind the StoreForm interface.
 * Control runs in a circle: a click or a store choice goes to Stocktake, which reads and changes
 * the controls through the overrides below. The constructor therefore makes every control, and
 * load, called afterwards, fills them.
 */
#include "main_window.h"

#include <QGuiApplication>
#include <QScreen>

#include "app/form_layout.h"
#include "app_icon.h"
#include "caption_button.h"

namespace window {
namespace {

// Makes a control with the name and place from the layout. The parent owns it, and the place
// counts from the parent's corner, not the window's.
template <typename W>
W* control(QWidget* parent, const app::FormControl& c, const Twips& t) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromUtf8(c.name));
    w->setGeometry(t.rect(c.place));
    return w;
}

double screen_dpi() {
    QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, 96 dots per inch is assumed.
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

}  // namespace

// The order of the members matters here. operator_ needs the status label, so the label is created
// inside its initialiser; stocktake_ keeps a reference to operator_ and so must be declared after
// it. A dpi of zero or less means the screen's own.
MainWindow::MainWindow(const files::FileSystem& files, steps::Printer& printer, files::Shell& shell,
                       steps::Clock clock, steps::Desktop desktop, double dpi)
    : twips_{dpi > 0 ? dpi : screen_dpi()},
      operator_(*this, *(StatusLabel = new QLabel(this)), files),
      stocktake_(*this, operator_, files, printer, shell, std::move(clock), std::move(desktop)) {
    setObjectName("晨溪优选盘点软件");
    setWindowTitle(QString::fromStdString(stocktake_.title()));
    setWindowIcon(app_icon());
    setFixedSize(twips_.px(app::kFormWidth), twips_.px(app::kFormHeight));
    build_controls();
}

void MainWindow::build_controls() {
    const Twips& t = twips_;
    StatusLabel->setObjectName(app::kStatusLabel.name);
    StatusLabel->setGeometry(t.rect(app::kStatusLabel.place));
    StatusLabel->setText(app::kStatusLabelText);
    请选择门店 = control<QLabel>(this, app::kStoreLabel, t);
    请选择门店->setText(app::kStoreLabelText);
    请选择门店->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    门店选择 = control<QComboBox>(this, app::kStoreChoice, t);
    门店选择->setEditable(true);
    // Typed text stays in the edit field; without this, Enter would add it to the list.
    门店选择->setInsertPolicy(QComboBox::NoInsert);
    门店选择->setEditText(app::kStoreChoiceText);
    自定义门店输入 = control<QLineEdit>(this, app::kCustomStoreBox, t);
    自定义门店输入->setText(app::kCustomStoreText);

    // The frames first: buttons 1 to 6 are the window's children, drawn above them.
    Frame1 = control<QGroupBox>(this, app::kFrame1, t);
    Frame1->setTitle(app::kFrame1Title);
    Label1 = control<QLabel>(Frame1, app::kLabel1, t);
    Label1->setText(app::kLabel1Text);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Frame2 = control<QGroupBox>(this, app::kFrame2, t);
    Frame2->setTitle(app::kFrame2Title);
    数据打包提示 = control<QGroupBox>(this, app::kPackFrame, t);
    数据打包提示->setTitle(app::kPackFrameTitle);

    // Addresses of the named members in the order of kStepButtons, so that one loop fills both
    // them and buttons_. Element i is button i + 1; the two orders must stay the same.
    QPushButton** members[7] = {&生成盘点文件夹, &预盘单合并处理, &生成电子货架表, &盘点报表盘点差异处理,
                                &复盘差异处理, &盘点结束店铺自查处理, &打包盘点文件};
    for (int i = 0; i < 7; ++i) {
        // The last button sits inside the packing frame, so its place is measured from that frame.
        QWidget* parent = i == 6 ? static_cast<QWidget*>(数据打包提示) : this;
        *members[i] = control<CaptionButton>(parent, {app::kStepButtons[i].name, app::kStepButtonPlaces[i]}, t);
        (*members[i])->setText(qt_text(app::kStepButtons[i].caption));
        buttons_[i] = *members[i];
        // Copied into the lambda, as i changes with each pass.
        const int button = i + 1;
        // press rather than click, so that no exception of a step travels into Qt's event loop.
        connect(*members[i], &QPushButton::clicked, this, [this, button] { stocktake_.press(button); });
    }
    // activated reports only a choice by the user, even of the entry already shown. The
    // setCurrentIndex in select_store does not raise it, which is why the load calls the handler
    // itself.
    connect(门店选择, &QComboBox::activated, this, [this] { stocktake_.门店选择_Click(); });

    // setTabOrder places its second widget right after its first, so the chain is built from the
    // front, each button after the one before it.
    QWidget* previous = 自定义门店输入;
    setTabOrder(门店选择, 自定义门店输入);
    for (int button : app::kStepButtonTabOrder) {
        setTabOrder(previous, step_button(button));
        previous = step_button(button);
    }
    门店选择->setFocus();
}

void MainWindow::load() { stocktake_.窗体加载(); }

void MainWindow::set_store_list(const std::vector<std::string>& entries) {
    // Emptied first, so that a second call replaces the entries instead of adding to them.
    门店选择->clear();
    for (const std::string& e : entries) 门店选择->addItem(QString::fromStdString(e));
}

void MainWindow::select_store(int index) { 门店选择->setCurrentIndex(index); }
// The combo box is editable, so this is the text in its field, which need not be an entry of the
// list.
std::string MainWindow::store_text() const { return 门店选择->currentText().toStdString(); }
std::string MainWindow::custom_text() const { return 自定义门店输入->text().toStdString(); }
void MainWindow::set_custom_text(const std::string& text) { 自定义门店输入->setText(QString::fromStdString(text)); }

void MainWindow::set_custom_box(bool enabled, bool visible, app::BoxBackground background) {
    自定义门店输入->setEnabled(enabled);
    自定义门店输入->setVisible(visible);
    QPalette p = 自定义门店输入->palette();
    const QColor colour = background == app::BoxBackground::White ? QColor(255, 255, 255)
                                                                  : palette().color(QPalette::Button);
    // All three groups, because the box is also coloured while disabled, and a disabled widget
    // paints from its own group.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) p.setColor(group, QPalette::Base, colour);
    自定义门店输入->setPalette(p);
}

// Not isVisible: that is false for every child until the window itself is shown, whereas isHidden
// tells what set_custom_box asked for.
bool MainWindow::custom_box_visible() const { return !自定义门店输入->isHidden(); }
void MainWindow::focus_custom_box() { 自定义门店输入->setFocus(); }

void MainWindow::set_title(const std::string& title) { setWindowTitle(QString::fromStdString(title)); }

void MainWindow::set_caption(int button, const std::string& caption) {
    // at throws std::out_of_range for a button outside 1 to 7; 0 becomes a very large index and
    // throws too.
    buttons_.at(button - 1)->setText(qt_text(caption));
}

}  // namespace window
