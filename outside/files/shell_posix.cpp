#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "file_errors.h"
#include "shell.h"

extern char** environ;

namespace files {
namespace {

// The program as execvp would find it; empty when there is none.
std::string find_program(const std::string& name) {
    if (name.find('/') != std::string::npos) return ::access(name.c_str(), X_OK) == 0 ? name : std::string();
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const std::size_t end = std::min(dirs.find(':'), dirs.size());
        std::string candidate(dirs.substr(0, end));
        candidate = (candidate.empty() ? std::string(".") : candidate) + "/" + name;
        struct stat st {};
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (end == dirs.size()) return {};
        dirs.remove_prefix(end + 1);
    }
}

void spawn(const std::vector<std::string>& argv, std::string_view what) {
    if (argv.empty()) throw errors::make(errors::kBadArgument, "");
    const std::string program = find_program(argv[0]);
    if (program.empty()) throw errors::make(errors::kFileNotFound, what);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd : {0, 1, 2})
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw errors::from({rc, std::generic_category()}, what, errors::kFileNotFound);
    // Not waited for, but reaped when it ends, so that no zombie outlives it.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

}  // namespace

void SystemShell::start(const std::vector<std::string>& argv, WindowStyle) {
    spawn(argv, argv.empty() ? std::string_view() : std::string_view(argv[0]));
}

void SystemShell::open(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) throw errors::make(errors::kFileNotFound, path.native());
    spawn({"xdg-open", path.native()}, "xdg-open");
}

}  // namespace files
