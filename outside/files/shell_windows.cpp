/*
 * Starts programs with CreateProcessW and hands files to the desktop. For both start functions
 * create_process builds the command line, puts any input into a pipe, limits which handles the
 * child inherits and returns a process handle that the caller owns. Plain start closes that handle
 * at once, while start_watched keeps it inside the test it returns. Files are opened through
 * ShellExecuteW and revealed by starting Explorer; system error codes become FileErrors in
 * start_error.
 */
#include <windows.h>
#include <shellapi.h>

#include <memory>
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

namespace {

// Starts the program, with `input` waiting on its standard input when there is one; the process
// handle, which the caller closes.
HANDLE create_process(const std::vector<std::string>& argv, WindowStyle style, const std::string& input) {
    if (argv.empty()) throw errors::make(errors::kBadArgument, "");
    // CreateProcessW may write into the command line it is given, so it needs a modifiable buffer
    // of our own.
    std::wstring line = widen(windows_command_line(argv));
    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESHOWWINDOW;
    startup.StartupInfo.wShowWindow = style == WindowStyle::Hidden ? SW_HIDE : SW_SHOWNORMAL;
    // A console program gets no console when hidden, and one of its own when shown, so that it
    // never writes into ours.
    DWORD flags = CREATE_UNICODE_ENVIRONMENT | (style == WindowStyle::Hidden ? CREATE_NO_WINDOW : CREATE_NEW_CONSOLE);

    // The answer goes through a pipe that holds it whole; the program's output goes nowhere. Only
    // these two handles are inherited, named in the attribute list, whatever else is inheritable.
    HANDLE read_end = nullptr, write_end = nullptr, nul = INVALID_HANDLE_VALUE;
    // Memory for the attribute list, whose size only Windows knows. For close_all, a buffer that
    // is not empty means a list to delete.
    std::vector<char> attributes;
    // Releases whatever exists at that moment, after success as well as failure.
    auto close_all = [&] {
        if (read_end) CloseHandle(read_end);
        if (write_end) CloseHandle(write_end);
        if (nul != INVALID_HANDLE_VALUE) CloseHandle(nul);
        if (!attributes.empty()) DeleteProcThreadAttributeList(
            reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data()));
    };
    // The attribute list keeps a pointer to this array, so it must live until the list is deleted
    // and cannot move into the block below.
    HANDLE inherited[2] = {};
    if (!input.empty()) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        DWORD written = 0;
        // Both ends start out inheritable and the write end loses that at once: a child holding a
        // copy of it would never see the end of its own input.
        if (!CreatePipe(&read_end, &write_end, &inherit, DWORD(input.size() + 64)) ||
            !SetHandleInformation(write_end, HANDLE_FLAG_INHERIT, 0) ||
            !WriteFile(write_end, input.data(), DWORD(input.size()), &written, nullptr) || written != input.size()) {
            // The code is read before close_all, whose calls can replace the last error.
            const DWORD code = GetLastError();
            close_all();
            throw start_error(code, argv[0]);
        }
        // The program meets the end of its input only once this end is closed. Setting it to null
        // keeps close_all from closing it again.
        CloseHandle(write_end);
        write_end = nullptr;
        nul = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
        SIZE_T size = 0;
        // This call is expected to fail; it only reports how many bytes the list needs.
        InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
        attributes.resize(size);
        auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
        inherited[0] = read_end;
        inherited[1] = nul;
        // If NUL could not be opened, only the pipe is listed and the output handles below become
        // null.
        const DWORD handles = nul == INVALID_HANDLE_VALUE ? 1 : 2;
        if (!InitializeProcThreadAttributeList(list, 1, 0, &size)) {
            // The list was not initialised, so close_all must not delete it; the empty buffer
            // tells it so.
            attributes.clear();
            const DWORD code = GetLastError();
            close_all();
            throw start_error(code, argv[0]);
        }
        if (!UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited, handles * sizeof(HANDLE),
                                       nullptr, nullptr)) {
            const DWORD code = GetLastError();
            close_all();
            throw start_error(code, argv[0]);
        }
        startup.lpAttributeList = list;
        startup.StartupInfo.dwFlags |= STARTF_USESTDHANDLES;
        startup.StartupInfo.hStdInput = read_end;
        startup.StartupInfo.hStdOutput = nul == INVALID_HANDLE_VALUE ? nullptr : nul;
        startup.StartupInfo.hStdError = startup.StartupInfo.hStdOutput;
        // Without this flag CreateProcessW would not look at the attribute list.
        flags |= EXTENDED_STARTUPINFO_PRESENT;
    }
    PROCESS_INFORMATION process{};
    // With no application name given, Windows takes the program from the command line and searches
    // the PATH for it. Inheritance is on only with input, when the list limits it to the named
    // handles.
    const BOOL started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, input.empty() ? FALSE : TRUE, flags,
                                        nullptr, nullptr, &startup.StartupInfo, &process);
    const DWORD code = GetLastError();
    // A started child has its own copies of the handles by now, so ours can go.
    close_all();
    if (!started) throw start_error(code, argv[0]);
    // Closing the thread handle does not affect the running thread.
    CloseHandle(process.hThread);
    return process.hProcess;
}

}  // namespace

void SystemShell::start(const std::vector<std::string>& argv, WindowStyle style) {
    // Closing the handle only gives up our hold on the process; the program runs on.
    CloseHandle(create_process(argv, style, {}));
}

std::function<bool()> SystemShell::start_watched(const std::vector<std::string>& argv, WindowStyle style,
                                                 const std::string& input) {
    // A std::function must be copyable, so its copies share one handle, which is closed when the
    // last of them goes.
    std::shared_ptr<void> process(create_process(argv, style, input), CloseHandle);
    // A timeout of 0 makes this a question and not a wait.
    return [process] { return WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0; };
}

void SystemShell::open(const std::filesystem::path& path) {
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW reports success as a number above 32. The smaller ones are its own codes, so
    // the common ones are translated into Win32 errors before start_error sees them.
    if (result <= 32) {
        const DWORD code = (result == SE_ERR_FNF || result == 0) ? ERROR_FILE_NOT_FOUND
                         : result == SE_ERR_PNF                   ? ERROR_PATH_NOT_FOUND
                         : result == SE_ERR_ACCESSDENIED          ? ERROR_ACCESS_DENIED
                                                                  : static_cast<DWORD>(result);
        throw start_error(code, utf8_of(path));
    }
}

// Takes the place of the base class's version, which only opens the parent folder.
void SystemShell::reveal(const std::filesystem::path& item) {
    // Explorer reads "/select," and the path as one argument, quoted or not.
    start({"explorer.exe", "/select," + utf8_of(item)}, WindowStyle::Normal);
}

}  // namespace files
