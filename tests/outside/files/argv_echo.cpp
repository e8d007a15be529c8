// argv_echo OUT ARG...: writes ARG... as UTF-8 lines into OUT (through a rename, so that a reader
// never sees half of it).
#include <string>
#include <vector>

#include "outside/files/files.h"
#include "outside/files/native_path.h"

namespace {

int run(const std::vector<std::string>& args) {
    if (args.size() < 2) return 2;
    std::string text;
    for (std::size_t i = 2; i < args.size(); ++i) text += args[i] + "\n";
    const std::filesystem::path out = files::native_path(args[1]);
    files::Drives drives;
    drives.map('Z', out.parent_path());
    files::FileSystem(drives).replace_file("Z:\\" + files::utf8_of(out.filename()), text);
    return 0;
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i) args.push_back(files::narrow(argv[i]));
    return run(args);
}
#else
int main(int argc, char** argv) { return run(std::vector<std::string>(argv, argv + argc)); }
#endif
