// Methods 2 to 4: the Windows archivers started by command line, the dated backup copy and the
// person's own choice. Every command is an argument vector that no command interpreter reads, so
// that nothing in a store's name or a save folder (', %, ^, &) can change what a program is told.
#include <exception>

#include "package_methods.h"
#include "steps/common/message_lines.h"
#include "steps/common/workspace_names.h"

namespace steps::packaging {

namespace {

constexpr int kSlotSeconds = 5;

bool is_single_quote(char32_t c) {
    return c == U'\'' || c == U'\u2018' || c == U'\u2019' || c == U'\u201A' || c == U'\u201B';
}

// The UTF-8 sequence that starts at `at` (the text is well formed: it came from the file system
// or the person), and its length.
char32_t code_point_at(const std::string& s, std::size_t at, std::size_t& length) {
    const auto byte = [&](std::size_t i) { return char32_t(std::uint8_t(s[i])); };
    const char32_t lead = byte(at);
    length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (at + length > s.size()) {
        length = 1;
        return lead;
    }
    if (length == 1) return lead;
    char32_t c = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) c = c << 6 | (byte(at + i) & 0x3F);
    return c;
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
    for (std::size_t at = 0, length = 0; at < text.size(); at += length) {
        const bool quote = is_single_quote(code_point_at(text, at, length));
        out.append(text, at, length);
        if (quote) out.append(text, at, length);
    }
    return out + "'";
}

Command powershell_command(const std::string& results_pattern, const std::string& archive) {
    return {{"powershell", "-Command",
             "Compress-Archive -Path " + powershell_quoted(results_pattern) + " -DestinationPath " +
                 powershell_quoted(archive) + " -Force"},
            {}};
}

// xcopy is started itself, not through cmd: the paths reach it as they are, and the F that the
// original piped in (for a target that might be a file) waits on its standard input.
Command xcopy_command(const std::string& results_pattern, const std::string& cab) {
    return {{"xcopy", results_pattern, cab, "/I", "/S", "/Y"}, "F\r\n"};
}

Command makecab_command(const std::string& file_list, const std::string& cab) {
    return {{"makecab", "/F", file_list, cab}, {}};
}

bool command_line_archivers(const StepEnv& env, const std::string& archive) {
    std::string cab;
    std::vector<Command> slots;
    try {
        if (env.files.file_exists(archive)) env.files.delete_file(archive);
        cab = cab_path_of(archive);
        const std::string pattern = Workspace(env.context.盘点根路径).results() + "\\*";
        slots.push_back(powershell_command(pattern, archive));
        slots.push_back(xcopy_command(pattern, cab));
        slots.push_back(makecab_command(write_file_list(env), cab));
        slots.push_back({});  // the fourth slot stays empty
    } catch (const std::exception&) {
        return false;
    }
    Started started;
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
        try {
            if (env.files.file_exists(archive) || env.files.file_exists(cab)) {
                // An archive already there is kept: the cabinet stays under its own name.
                if (env.files.file_exists(cab) && !env.files.file_exists(archive)) {
                    try {
                        env.files.rename(cab, archive);
                    } catch (const std::exception&) {
                    }
                }
                return true;
            }
        } catch (const std::exception&) {
        }
    }
    return false;
}

std::string backup_copy(const StepEnv& env) {
    try {
        const std::string backup =
            std::string(kBackupParent) + env.context.盘点文件夹名 + "_" + stamp_text(env.clock()) + "\\";
        if (!env.files.folder_exists(backup)) env.files.create_folder(backup);
        const std::string results = Workspace(env.context.盘点根路径).results();
        if (!env.files.folder_exists(results)) return {};
        env.files.copy_folder(results, backup);
        return backup;
    } catch (const std::exception&) {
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
