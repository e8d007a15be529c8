// Method 1. The original handed each file to the shell's compressed folders, which add it in the
// background, and waited a second per file and three at the end; our writer is done when it
// returns, so there is nothing to wait for.
#include <chrono>
#include <ctime>
#include <exception>
#include <filesystem>

#include "outside/zip/zip_writer.h"
#include "package_methods.h"
#include "steps/common/workspace_names.h"

namespace steps::packaging {

namespace {

// Level 6: a hand-over is made once, and the results are mostly .xls files that it still shrinks.
constexpr int kLevel = 6;
// An archive with at least one entry is longer than this; the empty one has 22 bytes.
constexpr std::uint64_t kLeastArchive = 100;

// The file's modification time in local time, as Windows' own compressed folders stamp entries;
// the writer's fixed stamp when the time cannot be read.
zip::DosTime modified(const files::FileSystem& files, const std::string& path) {
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(files.real(path), ec);
    if (ec) return {};
    const std::time_t t =
        std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
    std::tm tm{};
#ifdef _WIN32
    if (localtime_s(&tm, &t) != 0) return {};
#else
    if (!localtime_r(&t, &tm)) return {};
#endif
    return zip::dos_time(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

}  // namespace

bool zip_results(const StepEnv& env, const std::string& archive) {
    try {
        const std::string results = Workspace(env.context.盘点根路径).results();
        // Only the files lying directly in the results folder, as the listing gives them: no
        // folders, no hidden or system files.
        std::vector<files::FileEntry> listed;
        if (env.files.folder_exists(results)) listed = env.files.list_files(results);
        if (listed.empty()) {
            env.files.replace_file(archive, zip::empty_archive());
            return false;
        }
        zip::Writer writer(kLevel);
        for (const files::FileEntry& file : listed)
            writer.add(file.name, env.files.read_bytes(file.path), {modified(env.files, file.path), true});
        env.files.replace_file(archive, writer.finish());
        return env.files.file_exists(archive) && env.files.file_length(archive) > kLeastArchive;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace steps::packaging
