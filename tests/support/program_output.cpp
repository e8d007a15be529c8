/*
 * Runs a program to its end and returns its exit code and its output split into lines. Both output
 * streams share one pipe, which is drained until it closes before the exit code is read.
 */
#include "program_output.h"

#include <windows.h>

#include <algorithm>

#include "outside/files/native_path.h"
#include "outside/files/shell.h"

namespace test_support {

ProgramOutput run_program(const std::vector<std::string>& argv) {
    std::wstring line = files::widen(files::windows_command_line(argv));
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE read_end = nullptr, write_end = nullptr;
    ProgramOutput r;
    if (!CreatePipe(&read_end, &write_end, &inherit, 0)) return r;
    SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = write_end;
    startup.hStdError = write_end;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                                        &startup, &process);
    // The child holds its own copy; with this one still open, ReadFile would go on waiting after
    // the child had ended.
    CloseHandle(write_end);
    std::string out;
    if (started) {
        char buffer[4096];
        DWORD n = 0;
        while (ReadFile(read_end, buffer, sizeof buffer, &n, nullptr) && n > 0) out.append(buffer, n);
        // Waiting comes after reading, because a child blocked on a full pipe would never end.
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD status = 0;
        GetExitCodeProcess(process.hProcess, &status);
        r.status = status;
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(read_end);
    for (std::size_t start = 0; start < out.size();) {
        // Without a final newline find gives npos, which min turns into the end: "a\n\nb" gives a,
        // an empty line and b.
        const std::size_t end = std::min(out.find('\n', start), out.size());
        r.lines.push_back(out.substr(start, end - start));
        start = end + 1;
    }
    return r;
}

}  // namespace test_support
