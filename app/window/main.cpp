// The window: the program the staff start.
#include <QApplication>

#include "outside/memory/process_memory.h"
#include "app_icon.h"
#include "look.h"
#include "main_window.h"
#include "outside/files/shell.h"
#include "steps/common/printer.h"

int main(int argc, char** argv) {
    memory::keep_freed_memory();
    QApplication application(argc, argv);
    window::apply_window_look();
    QApplication::setWindowIcon(window::app_icon());
    files::FileSystem files(files::Drives::defaults());
    files::SystemShell shell;
    steps::RecordingPrinter printer;  // until the page renderer reaches the window
    printer.available = false;
    window::MainWindow w(files, printer, shell, steps::system_clock());
    w.load();
    w.show();
    return application.exec();
}
