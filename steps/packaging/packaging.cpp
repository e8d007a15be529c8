#include "packaging.h"

#include <cstdio>
#include <exception>

#include "package_guard.h"
#include "package_methods.h"
#include "steps/common/message_lines.h"
#include "steps/common/step_run.h"

namespace steps {

namespace packaging {

namespace {

// The save-folder box: the archive path, or empty when the person gave no answer. The answer is
// taken as typed (only a backslash appended); its folder is made one level deep when it can be.
std::string ask_archive_path(const StepEnv& env) {
    const std::string prompt =
        std::string("请输入保存路径：") + kCrLf + "（例如：D:\\盘点打包\\ 或 C:\\Users\\用户名\\Desktop\\）";
    const std::optional<std::string> answer = env.op.input("保存位置", prompt, kDefaultSaveFolder);
    if (!answer || answer->empty()) return {};
    std::string folder = *answer;
    if (folder.back() != '\\') folder += '\\';
    try {
        env.files.create_folder(folder);
    } catch (const std::exception&) {
        // It exists already, its parent is missing or the name is no name: the archive's own
        // writing tells.
    }
    return folder + env.context.盘点文件夹名 + ".zip";
}

// Shows the result to the person in the folder that holds it.
void reveal(const StepEnv& env, const std::string& result) {
    std::string path = result;
    while (path.size() > 3 && path.back() == '\\') path.pop_back();
    env.shell.reveal(env.files.real(path));
}

}  // namespace

std::string pack(const StepEnv& env, const std::string& archive) {
    try {
        if (zip_results(env, archive)) return archive;
        if (command_line_archivers(env, archive)) return archive;
        const std::string backup = backup_copy(env);
        if (backup.empty()) return {};
        return manual_compression_choice(env, backup);
    } catch (const std::exception&) {
        return {};
    }
}

std::string size_text_of_length(std::uint64_t n) {
    char text[64];
    if (n < 1024) std::snprintf(text, sizeof text, "%llu B", static_cast<unsigned long long>(n));
    else if (n < 1024 * 1024) std::snprintf(text, sizeof text, "%.1f KB", double(n) / 1024);
    else std::snprintf(text, sizeof text, "%.1f MB", double(n) / (1024 * 1024));
    return text;
}

std::string size_text(const files::FileSystem& files, const std::string& path) {
    std::uint64_t length = 0;
    try {
        if (files.folder_exists(path)) return "文件夹";
        length = files.file_length(path);
    } catch (const std::exception&) {
        length = 0;  // gone before it was measured
    }
    return size_text_of_length(length);
}

}  // namespace packaging

namespace {

const ErrorReport kReport{.lead = "错误：", .failed_status = "打包失败"};
// The archive is made and reported by then: a folder that does not open is told, but it does not
// turn the packing into a failure.
const ErrorReport kRevealReport{.lead = "错误："};

}  // namespace

void 打包盘点文件(const StepEnv& env) {
    std::string result;
    const bool packed = run_step(env, {.guard = package_guard, .report = kReport}, [&] {
        const std::string archive = packaging::ask_archive_path(env);
        if (archive.empty()) return Ending::stopped();
        result = packaging::pack(env, archive);
        if (result.empty()) {
            env.op.message("打包失败，请尝试手动复制文件。", Icon::Warning, Buttons::Ok, "提示");
            return Ending::stopped();
        }
        env.op.message(message_lines({"打包完成！", "", "文件已保存到：" + result,
                                      "文件大小：" + packaging::size_text(env.files, result)}),
                       Icon::Information, Buttons::Ok, "成功");
        return Ending::done("打包完成：" + result);
    });
    if (!packed || env.op.message("是否打开所在文件夹？", Icon::Question, Buttons::YesNo, "打开文件夹") != Answer::Yes)
        return;
    run_step(env, {.guard = nullptr, .report = kRevealReport}, [&] {
        packaging::reveal(env, result);
        return Ending::done();
    });
}

}  // namespace steps
