// Saves a picture of the freshly opened window (docs/window.png), or, given a saved print table,
// of the window asking the print question with the table's preview beside it (docs/preview.png):
// run under xvfb-run.
//     stocktake-screenshot FILE.png
//     stocktake-screenshot FILE.png TABLE.xls
#include <QApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <filesystem>

#include "app_icon.h"
#include "look.h"
#include "main_window.h"
#include "outside/files/native_path.h"
#include "steps/common/message_lines.h"
#include "steps/common/printer.h"
#include "steps/common/recording_shell.h"
#include "steps/common/workbook_file.h"
#include "system_printer.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: stocktake-screenshot FILE.png [TABLE.xls]\n");
        return 2;
    }
    QApplication application(argc, argv);
    window::apply_window_look();
    files::Drives drives;
    const std::filesystem::path table = argc == 3 ? std::filesystem::absolute(files::native_path(argv[2])) : std::filesystem::path();
    drives.map('D', argc == 3 ? table.parent_path() : std::filesystem::temp_directory_path());
    files::FileSystem files(drives);
    steps::RecordingPrinter printer;
    steps::RecordingShell shell;
    window::MainWindow w(files, printer, shell, steps::system_clock(), {}, 96);
    w.load();
    w.move(10, 10);
    w.show();
    QString file = QString::fromLocal8Bit(argv[1]);
    bool saved = false;
    if (argc == 2) {
        QTimer::singleShot(500, [&] {
            saved = w.grab().save(file, "PNG");
            application.quit();
        });
        application.exec();
        return saved ? 0 : 1;
    }
    // The question of button 6 over the window, the preview beside it, as the staff see them.
    const std::string saved_table = "D:\\" + files::utf8_of(table.filename());
    window::SystemPrinter previewer;
    previewer.show_beside(w);
    QTimer::singleShot(300, [&] {
        const sheet::Workbook book = steps::open_workbook(files, saved_table);
        previewer.preview(steps::printout_of(book, book.sheet(1), saved_table, steps::system_clock()()));
        QTimer::singleShot(1500, [&] {
            saved = QGuiApplication::primaryScreen()->grabWindow(0).save(file, "PNG");
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->button(QMessageBox::No)->click();
        });
        w.dialogs().message(steps::message_lines({"处理完成！", "文件已保存至：", saved_table, "", "是否立即打印？"}),
                            steps::Icon::Question, steps::Buttons::YesNo, std::string("完成"));
        application.quit();
    });
    application.exec();
    return saved ? 0 : 1;
}
