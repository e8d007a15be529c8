// Saves a picture of the freshly opened window (docs/window.png): run under xvfb-run.
#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <filesystem>

#include "app_icon.h"
#include "look.h"
#include "main_window.h"
#include "steps/common/printer.h"
#include "steps/common/recording_shell.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: stocktake-screenshot FILE.png\n");
        return 2;
    }
    QApplication application(argc, argv);
    window::apply_window_look();
    files::Drives drives;
    drives.map('D', std::filesystem::temp_directory_path());
    files::FileSystem files(drives);
    steps::RecordingPrinter printer;
    steps::RecordingShell shell;
    window::MainWindow w(files, printer, shell, steps::system_clock(), {}, 96);
    w.load();
    w.show();
    QString file = QString::fromLocal8Bit(argv[1]);
    bool saved = false;
    QTimer::singleShot(500, [&] {
        saved = w.grab().save(file, "PNG");
        application.quit();
    });
    application.exec();
    return saved ? 0 : 1;
}
