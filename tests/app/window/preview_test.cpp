// The print preview of buttons 5 and 6: while the print question is open, a window of the saved
// table's pages stands beside the main window, free to scroll (the question waits on the main
// window only).
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>

#include "app/window/look.h"
#include "app/window/qt_operator.h"
#include "app/window/system_printer.h"
#include "outside/print/paginate.h"
#include "steps/common/printer.h"
#include "tests/app/no_printer.h"
#include "tests/app/print_table_inputs.h"

namespace {

struct AtTheQuestion {
    bool asked = false;
    bool preview_shown = false;
    int preview_pages = 0;
    Qt::WindowModality modality = Qt::NonModal;
};

// The window's printer, whose printouts are only recorded: its previews are real windows.
struct PreviewingPrinter : window::SystemPrinter {
    int print(const print::Printout& p) override {
        printed.push_back(p.file);
        return 1;
    }
    std::vector<std::string> printed;
};

// Runs `step` with real dialogs; answers the print question with Yes (the recording printer takes
// the job) after looking at the preview, and any OK box with OK.
template <class W, class Step>
AtTheQuestion run_with_dialogs(W& w, Step step, PreviewingPrinter& printer) {
    QWidget main;
    main.setWindowTitle("晨溪优选-E店通盘点软件v1.0");
    main.setGeometry(10, 30, 511, 589);
    QLabel status(&main);
    window::QtOperator op(main, status, w.fs());
    printer.show_beside(main);
    main.show();
    AtTheQuestion seen;
    QTimer timer;
    timer.setInterval(50);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
            seen.asked = true;
            if (window::PreviewWindow* preview = printer.preview_window()) {
                seen.preview_shown = preview->isVisible();
                seen.preview_pages = preview->page_count();
            }
            seen.modality = box->windowModality();
            yes->click();
        } else if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
            ok->click();
        }
    });
    timer.start();
    step(steps::StepEnv{w.context(), op, w.fs(), [] { return recheck_test::kNow; }, printer, w.shell()});
    timer.stop();
    return seen;
}

int pages_of(const files::FileSystem& fs, const std::string& table) {
    return int(print::paginate(xls::read_workbook(fs.read_bytes(table)).sheet(1), {}).pages.size());
}

}  // namespace

TEST(Preview, ButtonFiveShowsTheTablesPagesWhileItsQuestionIsOpen) {
    recheck_test::Workspace w;
    print_tables::stage_button5(w);
    PreviewingPrinter printer;
    AtTheQuestion seen = run_with_dialogs(w, steps::复盘差异处理, printer);
    ASSERT_TRUE(seen.asked) << ::testing::PrintToString(step_test::trace(w.op()));
    EXPECT_TRUE(seen.preview_shown);
    EXPECT_EQ(seen.preview_pages, pages_of(w.fs(), recheck_test::kTable5));
    EXPECT_GE(seen.preview_pages, 2);
    EXPECT_EQ(seen.modality, Qt::WindowModal);  // the preview stays usable
    EXPECT_EQ(printer.printed, std::vector<std::string>{recheck_test::kTable5});
}

TEST(Preview, ButtonSixShowsTheTablesPagesWhileItsQuestionIsOpen) {
    selfcheck_test::Workspace w;
    print_tables::stage_button6(w);
    PreviewingPrinter printer;
    AtTheQuestion seen = run_with_dialogs(w, steps::盘点结束店铺自查处理, printer);
    ASSERT_TRUE(seen.asked);
    EXPECT_TRUE(seen.preview_shown);
    EXPECT_EQ(seen.preview_pages, pages_of(w.fs(), selfcheck_test::kOutput));
    EXPECT_EQ(seen.modality, Qt::WindowModal);
    EXPECT_EQ(printer.printed, std::vector<std::string>{selfcheck_test::kOutput});
}

TEST(SystemPrinter, WithoutADefaultPrinterTheStepGetsNoPrinter) {
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a printer: nothing is printed on it";
    recheck_test::Workspace w;
    print_tables::stage_button5(w);
    PreviewingPrinter recording;
    run_with_dialogs(w, steps::复盘差异处理, recording);
    window::SystemPrinter printer;
    const sheet::Workbook table = xls::read_workbook(w.fs().read_bytes(recheck_test::kTable5));
    print_tables::expect_no_printer(printer, steps::printout_of(table, table.sheet(1), recheck_test::kTable5, recheck_test::kNow));
}

int main(int argc, char** argv) {
    // Before the application object, or test discovery aborts on a machine without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    window::apply_window_look();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
