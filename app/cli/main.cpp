// stocktake-cli: the window's steps, scripted; every event a JSON line on standard output.
#include <iostream>
#include <string>
#include <vector>

#include "outside/memory/process_memory.h"
#include "run.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "outside/files/native_path.h"

// The arguments as wide strings: the ANSI form would lose every Chinese character outside the
// code page. Output is UTF-8 bytes, lines ended by LF.
int wmain(int argc, wchar_t** argv) {
    memory::keep_freed_memory();
    _setmode(_fileno(stdout), _O_BINARY);
    SetConsoleOutputCP(CP_UTF8);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(files::narrow(argv[i]));
    return cli::run(args, std::cout, std::cerr);
}
#else
int main(int argc, char** argv) {
    memory::keep_freed_memory();
    std::vector<std::string> args(argv + 1, argv + argc);
    return cli::run(args, std::cout, std::cerr);
}
#endif
