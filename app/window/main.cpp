// The window: the program the staff start.
#include <QApplication>

#include "outside/memory/process_memory.h"
#include "app_icon.h"
#include "look.h"
#include "main_window.h"

int main(int argc, char** argv) {
    memory::keep_freed_memory();
    QApplication application(argc, argv);
    window::apply_window_look();
    QApplication::setWindowIcon(window::app_icon());
    files::FileSystem files(files::Drives::defaults());
    window::MainWindow w(files, steps::system_clock());
    w.load();
    w.show();
    return application.exec();
}
