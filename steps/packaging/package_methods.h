#pragma once
// The pieces of button 7: the chain of packing methods, each answering with true/false or a path
// and catching its own failures, the size text of the final message, the command lines of the
// fallbacks and the timed wait.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "steps/common/step_env.h"

namespace steps::packaging {

// Places outside the workspace.
inline constexpr const char* kDefaultSaveFolder = "D:\\盘点打包\\";
inline constexpr const char* kBackupParent = "D:\\盘点备份\\";
inline constexpr const char* kFileList = "C:\\temp_filelist.txt";

// The packing chain: the archive path (methods 1 and 2), the backup folder (methods 3 and 4), or
// empty when nothing usable was made or the person cancelled. Never throws a failure.
std::string pack(const StepEnv& env, const std::string& archive);

// Method 1: the files lying directly in the results folder (never our own temporary files), zipped
// by our own writer into a temporary file that replaces the archive only when complete. With no
// such file the answer is false, and an older archive stays as it was.
bool zip_results(const StepEnv& env, const std::string& archive);
// Method 2: the command-line archivers, each given five seconds, writing under temporary names
// beside the archive; true once one of them made a whole zip or cabinet, which then takes the
// archive's name.
bool command_line_archivers(const StepEnv& env, const std::string& archive);
// Method 3: the results folder copied into D:\盘点备份\<folder>_yyyymmdd_hhnnss\; its path, or
// empty. The copy is made under a temporary name: no folder of the backup's name is ever partial.
std::string backup_copy(const StepEnv& env);
// Method 4: the person chooses what to do with the backup folder; its path, or empty on Cancel.
std::string manual_compression_choice(const StepEnv& env, const std::string& backup);

// What the final message says of the result's size: "文件夹", "1023 B", "2.4 KB", "3.0 MB".
std::string size_text(const files::FileSystem& files, const std::string& path);
std::string size_text_of_length(std::uint64_t length);

// The command slots of method 2, as argument vectors with what each gets on its standard input.
struct Command {
    std::vector<std::string> argv;
    std::string input;
};
std::string cab_path_of(const std::string& archive);
// Text inside PowerShell single quotes: every single quote doubled, the typographic ones too
// (PowerShell ends a quoted string at any of them).
std::string powershell_quoted(const std::string& text);
// Text with PowerShell's wildcard characters ([ ] * ? and its escape `) escaped by a backtick, so
// that a path read by -Path stands only for itself.
std::string powershell_wildcard_escaped(const std::string& text);
// Compress-Archive of every entry of the results folder into the archive.
Command powershell_command(const std::string& results_folder, const std::string& archive);
Command xcopy_command(const std::string& results_pattern, const std::string& cab);
Command makecab_command(const std::string& file_list, const std::string& cab);

// Lets `seconds` pass while the window keeps handling its events; ends early once `ended`
// (when given) answers true.
void timed_wait(const StepEnv& env, int seconds, const std::function<bool()>& ended = {});

}  // namespace steps::packaging
