/*
 * Starts programs with posix_spawn, cut off from this process's own streams. The start functions
 * and open all go through spawn, which finds the program, fills a pipe with any input, sets up the
 * child's three streams and leaves a thread to reap it. That thread shares an atomic flag with the
 * test that start_watched returns; start and open drop the flag.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <thread>

#include "file_errors.h"
#include "shell.h"

// POSIX leaves it to the program to declare this; the child gets our environment as it stands.
extern char** environ;

namespace files {
namespace {

// The program as execvp would find it; empty when there is none.
std::string find_program(const std::string& name) {
    // A name with a slash is already a path and is not searched for.
    if (name.find('/') != std::string::npos) return ::access(name.c_str(), X_OK) == 0 ? name : std::string();
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        // After the last colon find gives npos, which min turns into the length of the rest; that
        // also marks the last entry.
        const std::size_t end = std::min(dirs.find(':'), dirs.size());
        std::string candidate(dirs.substr(0, end));
        // An empty entry means the current folder: with ":/bin" the search tries ./name and then
        // /bin/name.
        candidate = (candidate.empty() ? std::string(".") : candidate) + "/" + name;
        struct stat st {};
        // Folders can pass the X_OK test too, so only regular files count.
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (end == dirs.size()) return {};
        dirs.remove_prefix(end + 1);
    }
}

// Starts the program with `input` waiting on its standard input (empty: none) and its output
// thrown away; the flag turns true once it has ended.
std::shared_ptr<std::atomic<bool>> spawn(const std::vector<std::string>& argv, std::string_view what,
                                         const std::string& input = {}) {
    if (argv.empty()) throw errors::make(errors::kBadArgument, "");
    // The answer is written before the program starts, so it must fit into the pipe at once.
    if (input.size() > 4096) throw errors::make(errors::kBadArgument, what);
    const std::string program = find_program(argv[0]);
    if (program.empty()) throw errors::make(errors::kFileNotFound, what);
    std::vector<char*> args;
    // The cast only suits the signature of posix_spawn, which does not change the strings; argv
    // keeps them alive during the call.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    int answer[2] = {-1, -1};
    if (!input.empty()) {
        // O_CLOEXEC keeps the pipe's own descriptors out of started programs; the copy that dup2
        // makes for the child's standard input does not carry the flag.
        if (::pipe2(answer, O_CLOEXEC) != 0) throw errors::from({errno, std::generic_category()}, what, errors::kFileNotFound);
        // With the write end closed next, the program reads the answer and then end of file, and
        // does not wait for more.
        const ssize_t written = ::write(answer[1], input.data(), input.size());
        ::close(answer[1]);
        if (written != ssize_t(input.size())) {
            ::close(answer[0]);
            throw errors::make(errors::kAccess, what);
        }
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (answer[0] >= 0) posix_spawn_file_actions_adddup2(&actions, answer[0], 0);
    // Descriptor 0 is left out when the pipe already serves as standard input.
    for (int fd : {0, 1, 2})
        if (fd != 0 || answer[0] < 0)
            posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (answer[0] >= 0) ::close(answer[0]);
    // posix_spawn returns its error as a value and does not report it through errno.
    if (rc != 0) throw errors::from({rc, std::generic_category()}, what, errors::kFileNotFound);
    // Not waited for, but reaped when it ends, so that no zombie outlives it.
    auto ended = std::make_shared<std::atomic<bool>>(false);
    // The thread holds its own share of the flag, so it can outlive the caller's test, and the
    // test can outlive it.
    std::thread([pid, ended] {
        waitpid(pid, nullptr, 0);
        *ended = true;
    }).detach();
    return ended;
}

}  // namespace

void SystemShell::start(const std::vector<std::string>& argv, WindowStyle) {
    // argv[0] may be read only when it exists; for an empty vector spawn throws.
    spawn(argv, argv.empty() ? std::string_view() : std::string_view(argv[0]));
}

std::function<bool()> SystemShell::start_watched(const std::vector<std::string>& argv, WindowStyle,
                                                 const std::string& input) {
    auto ended = spawn(argv, argv.empty() ? std::string_view() : std::string_view(argv[0]), input);
    // The test only reads the flag, so it never blocks.
    return [ended] { return ended->load(); };
}

void SystemShell::open(const std::filesystem::path& path) {
    std::error_code ec;
    // The exit status of xdg-open is not read, so a missing path has to be caught here to reach
    // the caller.
    if (!std::filesystem::exists(path, ec)) throw errors::make(errors::kFileNotFound, path.native());
    spawn({"xdg-open", path.native()}, "xdg-open");
}

}  // namespace files
