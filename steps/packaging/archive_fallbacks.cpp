// Methods 2 to 4: the Windows archivers started by command line, the dated backup copy and the
// person's own choice. Every command is an argument vector that no command interpreter reads, so
// that nothing in a store's name or a save folder (', %, ^, &) can change what a program is told.
#include <exception>

#include "outside/files/temp_files.h"
#include "outside/text/little_endian.h"
#include "outside/text/unicode.h"
#include "outside/zip/zip_reader.h"
#include "package_methods.h"
#include "steps/common/message_lines.h"
#include "steps/common/workspace_names.h"

namespace steps::packaging {

namespace {

constexpr int kSlotSeconds = 5;

bool is_single_quote(char32_t c) {
    return c == U'\'' || c == U'\u2018' || c == U'\u2019' || c == U'\u201A' || c == U'\u201B';
}

// The file list for makecab: the path of the results' files, in the ANSI code page; its path, or
// empty when it could not be written.
std::string write_file_list(const StepEnv& env) {
    try {
        env.files.write_ansi_text(kFileList, {Workspace(env.context.盘点根路径).results() + "\\*.*"});
        return kFileList;
    } catch (const std::exception&) {
        return {};
    }
}

// True once every program that the method started has ended, as far as the shell can tell.
struct Started {
    std::vector<std::function<bool()>> ended;
    bool followed = true;
    bool all_ended() const {
        if (!followed) return false;
        for (const auto& e : ended)
            if (!e()) return false;
        return true;
    }
};

}  // namespace

std::string cab_path_of(const std::string& archive) {
    // Only the archive's own extension: a ".zip" inside a folder's or a store's name stays, so that
    // the cabinet lands beside the archive and nowhere else.
    const std::string zip = ".zip";
    if (archive.size() >= zip.size() && archive.compare(archive.size() - zip.size(), zip.size(), zip) == 0)
        return archive.substr(0, archive.size() - zip.size()) + ".cab";
    return archive + ".cab";
}

std::string powershell_quoted(const std::string& text) {
    std::string out = "'";
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        const bool quote = is_single_quote(text::next_code_point(text, at));
        out.append(text, start, at - start);
        if (quote) out.append(text, start, at - start);
    }
    return out + "'";
}

std::string powershell_wildcard_escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '[' || c == ']' || c == '*' || c == '?' || c == '`') out += '`';
        out += c;
    }
    return out;
}

Command powershell_command(const std::string& results_folder, const std::string& archive) {
    // -Path reads wildcards: the folder part only stands for itself, the last part is every entry.
    const std::string pattern = powershell_wildcard_escaped(results_folder) + "\\*";
    return {{"powershell", "-Command",
             "Compress-Archive -Path " + powershell_quoted(pattern) + " -DestinationPath " +
                 powershell_quoted(archive) + " -Force"},
            {}};
}

// xcopy is started itself, not through cmd: the paths reach it as they are, and the F that answers
// its question (whether the target is a file or a folder) waits on its standard input.
Command xcopy_command(const std::string& results_pattern, const std::string& cab) {
    return {{"xcopy", results_pattern, cab, "/I", "/S", "/Y"}, "F\r\n"};
}

Command makecab_command(const std::string& file_list, const std::string& cab) {
    return {{"makecab", "/F", file_list, cab}, {}};
}

namespace {

// Whether a file that an archiver made is whole: a zip whose central directory reads and lists
// something, or a cabinet as long as its header says. A program that ran out of disk, or that is
// still writing when its slot ends, leaves neither.
bool complete_archive(const StepEnv& env, const std::string& path) {
    try {
        if (!env.files.file_exists(path)) return false;
        const std::string bytes = env.files.read_bytes(path);
        if (bytes.starts_with("MSCF")) return bytes.size() >= 12 && text::load_u32le(bytes.data() + 8) == bytes.size();
        return !zip::Archive(bytes).entries().empty();
    } catch (const std::exception&) {
        return false;
    }
}

void remove_quietly(const StepEnv& env, const std::string& path) {
    try {
        if (env.files.file_exists(path)) env.files.delete_file(path);
    } catch (const std::exception&) {
        // A program still writing it holds it; it goes with a later save in this folder.
    }
}

}  // namespace

bool command_line_archivers(const StepEnv& env, const std::string& archive) {
    // The archivers write under names of our own beside the archive, and a whole archive of theirs
    // then takes the archive's name: an older archive stays until a new one can replace it.
    std::string staged, cab;
    std::vector<Command> slots;
    try {
        const std::string folder = archive.substr(0, archive.find_last_of('\\') + 1);
        staged = folder + files::temp_files::archive_name_for(files::file_name_of(archive));
        cab = folder + files::temp_files::name_for(files::file_name_of(cab_path_of(archive)));
        const std::string results = Workspace(env.context.盘点根路径).results();
        slots.push_back(powershell_command(results, staged));
        slots.push_back(xcopy_command(results + "\\*", cab));
        slots.push_back(makecab_command(write_file_list(env), cab));
        slots.push_back({});  // the fourth slot stays empty
    } catch (const std::exception&) {
        return false;
    }
    Started started;
    bool made = false;
    for (const Command& slot : slots) {
        // An empty slot starts nothing; a program that cannot be started (none of them exists off
        // Windows) is passed over.
        if (!slot.argv.empty()) {
            try {
                auto ended = env.shell.start_watched(slot.argv, files::WindowStyle::Hidden, slot.input);
                if (ended) started.ended.push_back(std::move(ended));
                else started.followed = false;
            } catch (const std::exception&) {
            }
        }
        // A program that runs longer than its slot goes on while the next starts: its archive may
        // be the one a later look finds.
        timed_wait(env, kSlotSeconds, [&started] { return started.all_ended(); });
        for (const std::string& candidate : {staged, cab}) {
            if (!complete_archive(env, candidate)) continue;
            try {
                env.files.rename_over(candidate, archive);
                made = true;
            } catch (const std::exception&) {
            }
            break;
        }
        if (made) break;
    }
    remove_quietly(env, staged);
    remove_quietly(env, cab);
    return made;
}

std::string backup_copy(const StepEnv& env) {
    std::string copying;
    try {
        const std::string name = env.context.盘点文件夹名 + "_" + stamp_text(env.clock());
        const std::string results = Workspace(env.context.盘点根路径).results();
        if (!env.files.folder_exists(results)) return {};
        // Copied under a name of our own and given the backup's name once whole: a copy that fails
        // part-way (a full disk) is removed, and never bears a name that passes for a backup.
        copying = std::string(kBackupParent) + files::temp_files::name_for(name);
        env.files.copy_folder(results, copying);
        const std::string backup = std::string(kBackupParent) + name;
        if (env.files.folder_exists(backup)) env.files.delete_folder(backup);  // a copy made in the same second
        env.files.rename(copying, backup);
        return backup + "\\";
    } catch (const std::exception&) {
        try {
            if (!copying.empty() && env.files.folder_exists(copying)) env.files.delete_folder(copying);
        } catch (const std::exception&) {
        }
        return {};
    }
}

std::string manual_compression_choice(const StepEnv& env, const std::string& backup) {
    const std::string text = message_lines({"自动压缩功能不可用，但已创建备份文件夹。", "", "备份位置：" + backup, "",
                                            "请选择操作：", "? 是(Y)：打开备份文件夹，请手动压缩",
                                            "? 否(N)：仅使用备份文件夹", "? 取消：放弃操作"});
    switch (env.op.message(text, Icon::Information, Buttons::YesNoCancel, "手动压缩")) {
        case Answer::Yes:
            try {
                env.op.open(backup);
            } catch (const std::exception&) {
                // The backup is made all the same; the person finds it by the path in the message.
            }
            return backup;
        case Answer::No: return backup;
        default: return {};
    }
}

void timed_wait(const StepEnv& env, int seconds, const std::function<bool()>& ended) {
    // A monotonic clock: the wait ends on time across midnight and when the clock is set.
    const auto until = env.timer.now() + std::chrono::seconds(seconds);
    while (env.timer.now() < until) {
        env.op.yield();
        if (ended && ended()) return;
        env.timer.nap(std::chrono::milliseconds(20));
    }
}

}  // namespace steps::packaging
