// The window: the program the staff start.
#include <QApplication>

#include "outside/memory/process_memory.h"
#include "app_icon.h"
#include "look.h"
#include "main_window.h"
#include "outside/files/shell.h"
#include "system_printer.h"

// Sets up memory handling, the application and its look, then the window over the file system,
// shell and printer, and runs the event loop. Those three are declared before the window because
// it keeps references to them and must be destroyed first. The printer learns of the window before
// load runs.
int main(int argc, char** argv) {
    memory::keep_freed_memory();
    QApplication application(argc, argv);
    window::apply_window_look();
    QApplication::setWindowIcon(window::app_icon());
    files::FileSystem files(files::Drives::defaults());
    files::SystemShell shell;
    window::SystemPrinter printer;
    window::MainWindow w(files, printer, shell, steps::system_clock());
    printer.show_beside(w);
    w.load();
    w.show();
    return application.exec();
}
