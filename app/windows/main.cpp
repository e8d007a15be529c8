// The window: the program the staff start on Windows.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include "main_window.h"
#include "outside/files/shell.h"
#include "outside/memory/process_memory.h"
#include "windows_printer.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show_command) {
    memory::keep_freed_memory();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);  // for the shell's verbs
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    files::FileSystem files(files::Drives::defaults());
    files::SystemShell shell;
    win32::WindowsPrinter printer(instance);
    // Declared after the files, shell and printer it is handed by reference, so it is destroyed
    // before them.
    win32::MainWindow window(instance, files, printer, shell, steps::system_clock());
    // The constructor has already created the window, so its handle is valid here, before load()
    // runs and before anything shows.
    printer.show_beside(window.handle());
    window.load();
    ShowWindow(window.handle(), show_command);
    UpdateWindow(window.handle());
    return win32::run_message_loop(window.handle());
}
