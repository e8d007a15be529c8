#pragma once
// Starting other programs and handing files to the person. Nothing here waits for the program it
// starts, and no command ever passes through a shell that could expand its text.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace files {

enum class WindowStyle { Hidden = 0, Normal = 1 };  // SW_HIDE, SW_SHOWNORMAL

// The Windows command line for an argument vector, quoted so that the C runtime's parser
// (CommandLineToArgvW) gives the same vector back. Arguments in UTF-8.
std::string windows_command_line(const std::vector<std::string>& argv);

class Shell {
public:
    virtual ~Shell() = default;
    // argv[0] is the program, found on the PATH. Throws FileError (53 when it cannot be found).
    virtual void start(const std::vector<std::string>& argv, WindowStyle style) = 0;
    // Starts like start(), with `input` as the program's standard input (the answer to a question
    // it asks), and returns a test of whether the program has ended; an empty test where this
    // shell cannot follow the program it started.
    virtual std::function<bool()> start_watched(const std::vector<std::string>& argv, WindowStyle style,
                                                const std::string& input) = 0;
    // Opens a file or folder of this machine with the desktop's own program for it.
    virtual void open(const std::filesystem::path& path) = 0;
    // Shows a file or folder of this machine in the window of the folder that holds it, selected
    // where the desktop can select it; the folder opened where it cannot.
    virtual void reveal(const std::filesystem::path& item) { open(item.parent_path()); }
};

// The real thing: CreateProcess and ShellExecute on Windows; posix_spawn and xdg-open elsewhere.
// The started program's standard streams are not ours: its output never mixes with our own.
class SystemShell : public Shell {
public:
    void start(const std::vector<std::string>& argv, WindowStyle style) override;
    std::function<bool()> start_watched(const std::vector<std::string>& argv, WindowStyle style,
                                        const std::string& input) override;
    void open(const std::filesystem::path& path) override;
#ifdef _WIN32
    void reveal(const std::filesystem::path& item) override;  // Explorer's /select
#endif
};

}  // namespace files
