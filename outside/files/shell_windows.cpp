#include <windows.h>
#include <shellapi.h>

#include <vector>

#include "file_errors.h"
#include "native_path.h"
#include "shell.h"

namespace files {
namespace {

FileError start_error(DWORD code, std::string_view what) {
    return errors::from({static_cast<int>(code), std::system_category()}, what, errors::kFileNotFound);
}

}  // namespace

void SystemShell::start(const std::vector<std::string>& argv, WindowStyle style) {
    if (argv.empty()) throw errors::make(errors::kBadArgument, "");
    std::wstring line = widen(windows_command_line(argv));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = style == WindowStyle::Hidden ? SW_HIDE : SW_SHOWNORMAL;
    // A console program gets no console when hidden, and one of its own when shown, so that it
    // never writes into ours.
    const DWORD flags = CREATE_UNICODE_ENVIRONMENT |
                        (style == WindowStyle::Hidden ? CREATE_NO_WINDOW : CREATE_NEW_CONSOLE);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, flags, nullptr, nullptr, &startup,
                        &process))
        throw start_error(GetLastError(), argv[0]);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

void SystemShell::open(const std::filesystem::path& path) {
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (result <= 32) {
        const DWORD code = (result == SE_ERR_FNF || result == 0) ? ERROR_FILE_NOT_FOUND
                         : result == SE_ERR_PNF                   ? ERROR_PATH_NOT_FOUND
                         : result == SE_ERR_ACCESSDENIED          ? ERROR_ACCESS_DENIED
                                                                  : static_cast<DWORD>(result);
        throw start_error(code, utf8_of(path));
    }
}

}  // namespace files
