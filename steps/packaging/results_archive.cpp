// Method 1: our own zip writer. It is done when it returns: there is nothing to wait for.
#include <algorithm>
#include <exception>

#include "outside/files/temp_files.h"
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
    try {
        const files::LocalTime t = files.modified(path);
        return zip::dos_time(t.year, t.month, t.day, t.hour, t.minute, t.second);
    } catch (const files::FileError&) {
        return {};
    }
}

}  // namespace

bool zip_results(const StepEnv& env, const std::string& archive) {
    try {
        const std::string results = Workspace(env.context.盘点根路径).results();
        // Only the files lying directly in the results folder, as the listing gives them: no
        // folders, no hidden or system files, and none of our own temporary files (half a file
        // being saved, or one that a killed run left).
        std::vector<files::FileEntry> listed;
        if (env.files.folder_exists(results)) listed = env.files.list_files(results);
        std::erase_if(listed, [](const files::FileEntry& f) { return files::temp_files::owner_of(f.name).has_value(); });
        if (listed.empty()) return false;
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
