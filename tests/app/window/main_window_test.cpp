// The Qt window: its controls, places, captions and keyboard order, the store list wired to the
// selection handler, the status line's colour, and the dialogs of the Operator.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include "steps/common/printer.h"
#include "steps/common/recording_shell.h"
#include "app/window/caption_button.h"
#include "app/window/look.h"
#include "app/window/main_window.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a new main window whose printer and shell are recorders. The fixed clock and the
// explicit 96 dpi keep dates and sizes independent of the machine.
class Window : public testing::Test {
protected:
    Window() : files_(drives()) {}
    // Static because the constructor calls it while initializing files_, before the other members
    // exist.
    static files::Drives drives() {
        files::Drives d;
        d.map('D', fs::temp_directory_path());
        return d;
    }
    files::FileSystem files_;
    steps::RecordingPrinter printer_;
    steps::RecordingShell shell_;
    // Has to stay the last member: it is built from the three above, and members are constructed
    // in order of declaration and destroyed in reverse.
    window::MainWindow w_{files_, printer_, shell_, [] { return steps::LocalTime{2024, 3, 5, 10, 0, 0}; }, {}, 96};
};

TEST_F(Window, ControlsHaveTheirNamesPlacesAndContainersAt96Dpi) {
    w_.load();
    EXPECT_EQ(w_.objectName(), "晨溪优选盘点软件");
    EXPECT_EQ(w_.windowTitle(), "晨溪优选-E店通盘点软件v1.0");
    // At 96 dpi a pixel is 1440 / 96 = 15 twips, so 7665 / 15 = 511 and 8835 / 15 = 589.
    EXPECT_EQ(w_.size(), QSize(511, 589));  // 7665 × 8835 twips
    // `at` is relative to `parent`, so a control moved into or out of a frame needs new
    // coordinates even if it looks unmoved.
    struct Place { QWidget* w; const char* name; QWidget* parent; QRect at; };
    // The buttons numbered 1 to 6 lie over the frames but belong to the window. 打包盘点文件 is a child
    // of its frame: (24, 48) inside a frame at (8, 448) is (32, 496) in the window.
    const Place places[] = {
        {w_.StatusLabel, "StatusLabel", &w_, {152, 16, 457, 17}},
        {w_.请选择门店, "请选择门店", &w_, {24, 40, 97, 25}},
        {w_.门店选择, "门店选择", &w_, {136, 40, 161, 20}},
        {w_.自定义门店输入, "自定义门店输入", &w_, {136, 96, 153, 33}},
        {w_.Frame1, "Frame1", &w_, {8, 128, 497, 129}},
        {w_.Label1, "Label1", w_.Frame1, {96, 96, 321, 25}},
        {w_.生成盘点文件夹, "生成盘点文件夹", &w_, {32, 152, 129, 49}},
        {w_.预盘单合并处理, "预盘单合并处理", &w_, {192, 152, 129, 49}},
        {w_.生成电子货架表, "生成电子货架表", &w_, {352, 152, 129, 49}},
        {w_.Frame2, "Frame2", &w_, {8, 280, 497, 145}},
        {w_.盘点报表盘点差异处理, "盘点报表盘点差异处理", &w_, {32, 320, 129, 49}},
        {w_.复盘差异处理, "复盘差异处理", &w_, {192, 320, 129, 49}},
        {w_.盘点结束店铺自查处理, "盘点结束店铺自查处理", &w_, {352, 320, 129, 49}},
        {w_.数据打包提示, "数据打包提示", &w_, {8, 448, 497, 129}},
        {w_.打包盘点文件, "打包盘点文件", w_.数据打包提示, {24, 48, 129, 49}},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.w->objectName(), QString::fromUtf8(p.name));
        EXPECT_EQ(p.w->parentWidget(), p.parent);
        EXPECT_EQ(p.w->geometry(), p.at);
    }
}

TEST_F(Window, PlacesScaleWithTheScreensDpi) {
    window::MainWindow big(files_, printer_, shell_, steps::system_clock(), {}, 144);
    // Halves round up: 511 × 1.5 = 766.5 gives 767, and 589 × 1.5 = 883.5 gives 884. The button's
    // 129 × 49 becomes 194 × 74 in the same way.
    EXPECT_EQ(big.size(), QSize(767, 884));
    EXPECT_EQ(big.生成盘点文件夹->geometry(), QRect(48, 228, 194, 74));  // 1.5 × 96 dpi
}

TEST_F(Window, FreshStartAndTheStoreListDriveTheCustomBox) {
    w_.load();
    EXPECT_EQ(w_.门店选择->count(), 5);
    EXPECT_EQ(w_.门店选择->currentText(), "星河机场店");
    // isHidden tells the control's own state; isVisible would also be false just because the
    // window is not shown.
    EXPECT_TRUE(w_.自定义门店输入->isHidden());
    EXPECT_FALSE(w_.自定义门店输入->isEnabled());
    EXPECT_EQ(w_.StatusLabel->text(), "请选择门店并点击生成按钮");
    EXPECT_EQ(w_.StatusLabel->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(w_.预盘单合并处理->text(), "2、预盘单合并处理\n(导出文件到预盘单文件夹)");
    EXPECT_EQ(w_.生成电子货架表->text(), "3、生成电子货架表\n(导出文件到存货盘点单文件夹)");
    EXPECT_EQ(w_.打包盘点文件->text(), "7、打包盘点文件\n(将结果文件打包)");
    EXPECT_EQ(w_.盘点报表盘点差异处理->text(), "4、盘点报表盘点差异处理");

    // Changing the index from code does not emit activated, which Qt keeps for a person's choice,
    // so the test emits it to run the handler. Index 4 is the last of the five entries.
    w_.门店选择->setCurrentIndex(4);
    emit w_.门店选择->activated(4);  // as the person's choice in the list
    EXPECT_FALSE(w_.自定义门店输入->isHidden());
    EXPECT_TRUE(w_.自定义门店输入->isEnabled());
    EXPECT_EQ(w_.自定义门店输入->palette().color(QPalette::Base), QColor(255, 255, 255));
    // QWidget::focusWidget names the child that last asked for the focus, so this holds without an
    // active window.
    EXPECT_EQ(w_.focusWidget(), w_.自定义门店输入);
    // Some text has to be there first, or the check that it is cleared would pass without any
    // clearing.
    w_.自定义门店输入->setText("测试店");
    w_.门店选择->setCurrentIndex(1);
    emit w_.门店选择->activated(1);
    EXPECT_TRUE(w_.自定义门店输入->isHidden());
    EXPECT_EQ(w_.自定义门店输入->text(), "");

    w_.门店选择->setEditText("自定义门店");  // typed: no handler runs
    EXPECT_TRUE(w_.自定义门店输入->isHidden());
}

TEST_F(Window, TabOrderFollowsTheDesignSkippingLabelsAndFrames) {
    w_.load();
    std::vector<QString> order;
    QWidget* at = w_.门店选择;
    // Eight controls and one step more: the ninth entry is the first control again, which shows
    // that the chain closes.
    for (int i = 0; i < 9; ++i, at = at->nextInFocusChain()) {
        // The combo box's inner line edit is a link of its own in the chain and would appear as a
        // second stop. The custom store box is left out because it is hidden and disabled after
        // load.
        while (at->focusPolicy() == Qt::NoFocus || !at->isEnabled() || at->isHidden() || at == w_.门店选择->lineEdit())
            at = at->nextInFocusChain();
        order.push_back(at->objectName());
    }
    EXPECT_EQ(order, (std::vector<QString>{"门店选择", "生成电子货架表", "盘点结束店铺自查处理", "预盘单合并处理",
                                           "生成盘点文件夹", "复盘差异处理", "盘点报表盘点差异处理", "打包盘点文件",
                                           "门店选择"}));
}

TEST_F(Window, EveryCaptionShowsAllItsLinesInTheStaffsFont) {
    window::apply_window_look();  // 9 pt of a CJK family whose lines are taller than 宋体's
    // The fixture's w_ was built before the look was applied, so this test makes its own window
    // afterwards.
    window::MainWindow w(files_, printer_, shell_, steps::system_clock(), {}, 96);
    w.load();
    for (int button = 1; button <= 7; ++button) {
        SCOPED_TRACE(button);
        // The cast is unchecked, so step_button must return a CaptionButton for each number from 1
        // to 7.
        const auto* b = static_cast<const window::CaptionButton*>(w.step_button(button));
        const QRect area = b->caption_area();
        const QFont font = b->caption_font(area);
        // Measures with word wrap inside the caption's own area. The result may be taller than
        // that area, and this is how a cut-off line is noticed.
        const QRect drawn = QFontMetrics(font).boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, b->text());
        EXPECT_LE(drawn.height(), area.height());
        // A small enough font would fit any caption, so the size needs a lower limit as well.
        EXPECT_GE(font.pointSizeF(), 7);
        // These two captions contain one line break, so a height of three lines means that one of
        // their parts has wrapped.
        if (button == 2 || button == 3) {
            EXPECT_GE(drawn.height(), 3 * QFontMetrics(font).height());  // three lines
        }
    }
}

TEST_F(Window, GuardAnswersInAStandardWarningBoxWithItsTitle) {
    w_.load();
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Queued before the click because click() does not return until the box is closed; the timer
    // fires inside the box's own event loop. If no box were open by then, the title would stay
    // empty and the checks below would fail.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            box->button(QMessageBox::Ok)->click();
        }
    });
    w_.生成电子货架表->click();
    EXPECT_EQ(title, "未创建文件夹");
    EXPECT_EQ(text, "请先点击\"生成盘点文件夹\"按钮创建文件夹！");
    EXPECT_EQ(icon, QMessageBox::Warning);

    // The first timer fired only once, so the second box needs another. `title` still holds the
    // first box's title, and the last check therefore also fails if no second box appears.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            title = box->windowTitle();  // no title of its own: the application's
            box->button(QMessageBox::Ok)->click();
        }
    });
    w_.打包盘点文件->click();
    EXPECT_EQ(title, "晨溪优选-E店通盘点软件v1.0");
}

// Button 1 on a drive of its own, every question answered No: the title names the new workspace.
TEST(WindowTitle, NamesTheWorkspaceOnceButton1HasSetIt) {
    // Declared first so that the folder outlives the file system and the window that work in it.
    const test_support::TempFolder drive("stocktake-window-title");
    files::Drives d;
    d.map('D', drive.path());
    files::FileSystem files(std::move(d));
    steps::RecordingPrinter printer;
    steps::RecordingShell shell;
    window::MainWindow w(files, printer, shell, [] { return steps::LocalTime{2024, 3, 5, 10, 0, 0}; }, {}, 96);
    w.load();
    // A repeating timer, unlike the single shots above, as one click may open several boxes in
    // turn.
    QTimer answer;
    // QMessageBox::button gives null for a button the box lacks, so a box without a No is closed
    // with OK.
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            (box->button(QMessageBox::No) ? box->button(QMessageBox::No) : box->button(QMessageBox::Ok))->click();
    });
    // Has to run before the click, which returns only after the last box has been answered.
    answer.start(10);
    w.生成盘点文件夹->click();
    answer.stop();
    // The store is the one selected after load, and the date comes from the fixed clock.
    EXPECT_EQ(w.windowTitle(), "晨溪优选-E店通盘点软件v1.0 - 星河机场店 2024-03-05 盘点");
}

}  // namespace

int main(int argc, char** argv) {
    // Before the application object, or test discovery aborts on a machine without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt widgets cannot be created without an application object, and the fixture holds a window
    // as a member, so this one has to exist for the whole test run.
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
