#include "main_window.h"

#include <QGuiApplication>
#include <QScreen>

#include "app_icon.h"
#include "caption_button.h"
#include "steps/common/step_failure.h"

namespace window {
namespace {

template <typename W>
W* control(QWidget* parent, const char* name, const Twips& t, int left, int top, int width, int height) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromUtf8(name));
    w->setGeometry(t.rect(left, top, width, height));
    return w;
}

double screen_dpi() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

}  // namespace

MainWindow::MainWindow(const files::FileSystem& files, steps::Printer& printer, files::Shell& shell,
                       steps::Clock clock, steps::Desktop desktop, double dpi)
    : twips_{dpi > 0 ? dpi : screen_dpi()},
      operator_(*this, *(StatusLabel = new QLabel(this)), files),
      stocktake_(*this, operator_, files, printer, shell, std::move(clock), std::move(desktop)) {
    setObjectName("晨溪优选盘点软件");
    setWindowTitle(QString::fromStdString(stocktake_.title()));
    setWindowIcon(app_icon());
    setFixedSize(twips_.px(7665), twips_.px(8835));
    build_controls();
}

void MainWindow::build_controls() {
    const Twips& t = twips_;
    StatusLabel->setObjectName("StatusLabel");
    StatusLabel->setGeometry(t.rect(2280, 240, 6855, 255));
    StatusLabel->setText("Label1");
    请选择门店 = control<QLabel>(this, "请选择门店", t, 360, 600, 1455, 375);
    请选择门店->setText("请选择门店：");
    请选择门店->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    门店选择 = control<QComboBox>(this, "门店选择", t, 2040, 600, 2415, 300);
    门店选择->setEditable(true);
    门店选择->setInsertPolicy(QComboBox::NoInsert);
    门店选择->setEditText("请选择门店");
    自定义门店输入 = control<QLineEdit>(this, "自定义门店输入", t, 2040, 1440, 2295, 495);
    自定义门店输入->setText("请输入自定义门店名称");

    // The frames first: buttons 1 to 6 are the window's children, drawn above them.
    Frame1 = control<QGroupBox>(this, "Frame1", t, 120, 1920, 7455, 1935);
    Frame1->setTitle("生成数据");
    Label1 = control<QLabel>(Frame1, "Label1", t, 1440, 1440, 4815, 375);
    Label1->setText("★注意：此处3步骤为后面表格处理所必须依赖的文件");
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Frame2 = control<QGroupBox>(this, "Frame2", t, 120, 4200, 7455, 2175);
    Frame2->setTitle("表格处理");
    数据打包提示 = control<QGroupBox>(this, "数据打包提示", t, 120, 6720, 7455, 1935);
    数据打包提示->setTitle("打包数据");

    struct Place { QPushButton** member; QWidget* parent; int left, top; };
    const Place places[7] = {
        {&生成盘点文件夹, this, 480, 2280},       {&预盘单合并处理, this, 2880, 2280},
        {&生成电子货架表, this, 5280, 2280},      {&盘点报表盘点差异处理, this, 480, 4800},
        {&复盘差异处理, this, 2880, 4800},        {&盘点结束店铺自查处理, this, 5280, 4800},
        {&打包盘点文件, 数据打包提示, 360, 720},
    };
    for (int i = 0; i < 7; ++i) {
        const Place& p = places[i];
        *p.member = control<CaptionButton>(p.parent, app::kStepButtons[i].name, t, p.left, p.top, 1935, 735);
        (*p.member)->setText(qt_text(app::kStepButtons[i].caption));
        buttons_[i] = *p.member;
        const int button = i + 1;
        connect(*p.member, &QPushButton::clicked, this, [this, button] { run_step(button); });
    }
    connect(门店选择, &QComboBox::activated, this, [this] { stocktake_.门店选择_Click(); });

    // The keyboard order of the design; labels and frames hold places but never take the focus.
    QWidget* order[] = {门店选择, 自定义门店输入, 生成电子货架表, 盘点结束店铺自查处理, 预盘单合并处理,
                        生成盘点文件夹, 复盘差异处理, 盘点报表盘点差异处理, 打包盘点文件};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
    门店选择->setFocus();
}

void MainWindow::load() { stocktake_.窗体加载(); }

void MainWindow::run_step(int button) {
    // A click that arrives while a step lets the window paint (its yields) is dropped: the steps
    // assume that no other step runs beside them.
    if (step_running_) return;
    step_running_ = true;
    try {
        stocktake_.click(button);
    } catch (...) {
        // Each step reports its own failures; whatever slips through must not end the program, and
        // is told in the staff's words (a library's what() is English).
        const steps::StepFailure failure = steps::current_failure();
        operator_.message("发生错误: " + failure.description, steps::Icon::Error, steps::Buttons::Ok, "错误");
    }
    step_running_ = false;
}

void MainWindow::set_store_list(const std::vector<std::string>& entries) {
    门店选择->clear();
    for (const std::string& e : entries) 门店选择->addItem(QString::fromStdString(e));
}

void MainWindow::select_store(int index) { 门店选择->setCurrentIndex(index); }
std::string MainWindow::store_text() const { return 门店选择->currentText().toStdString(); }
std::string MainWindow::custom_text() const { return 自定义门店输入->text().toStdString(); }
void MainWindow::set_custom_text(const std::string& text) { 自定义门店输入->setText(QString::fromStdString(text)); }

void MainWindow::set_custom_box(bool enabled, bool visible, app::BoxBackground background) {
    自定义门店输入->setEnabled(enabled);
    自定义门店输入->setVisible(visible);
    QPalette p = 自定义门店输入->palette();
    const QColor colour = background == app::BoxBackground::White ? QColor(255, 255, 255)
                                                                  : palette().color(QPalette::Button);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) p.setColor(group, QPalette::Base, colour);
    自定义门店输入->setPalette(p);
}

bool MainWindow::custom_box_visible() const { return !自定义门店输入->isHidden(); }
void MainWindow::focus_custom_box() { 自定义门店输入->setFocus(); }

void MainWindow::set_title(const std::string& title) { setWindowTitle(QString::fromStdString(title)); }

void MainWindow::set_caption(int button, const std::string& caption) {
    buttons_.at(button - 1)->setText(qt_text(caption));
}

}  // namespace window
