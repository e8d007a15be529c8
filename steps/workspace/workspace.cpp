#include "workspace.h"

#include "outside/files/file_errors.h"
#include "steps/common/step_failure.h"
#include "steps/common/workspace_names.h"

namespace steps {
namespace {

// Blanks only: any other character stays and meets the folder-name check.
std::string trimmed(const std::string& s) {
    std::size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::string instruction_text(const std::string& root) {
    std::string t;
    for (const std::string& line :
         {std::string("文件夹已成功创建在D盘！"), std::string(), "路径: " + root, std::string(),
          std::string("【操作指引】"), std::string("1. 打开思迅-E店通软件"),
          std::string("2. 进入：仓库 → 盘点业务 → 预盘单"), std::string("3. 将所有预盘单导出到："),
          Workspace(root).precount_exports() + "\\", std::string()})
        t += line + kCrLf;
    return t + "导出完成后点击\"预盘单合并处理\"按钮";
}

void report_error(const WorkspaceEnv& env, const std::string& description) {
    env.op.message("发生错误: " + description + kCrLf + "请检查D盘写入权限。", Icon::Error, Buttons::Ok, "错误");
    env.op.status("创建文件夹失败", StatusColour::Red);
}

}  // namespace

bool folder_name_allowed(std::string_view name) {
    for (unsigned char c : name)
        if (c < 0x20 || std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos)
            return false;
    return true;
}

void 生成盘点文件夹(const WorkspaceEnv& env) {
    std::string store = env.store.store_text();
    if (store == kCustomStore) {
        store = trimmed(env.store.custom_text());
        if (store.empty()) {
            env.op.message("请输入自定义门店名称！", Icon::Warning, Buttons::Ok, "输入错误");
            if (env.store.custom_box_visible()) env.store.focus_custom_box();
            return;
        }
    }
    const std::string folder_name = store + " " + date_text(env.clock()) + " 盘点";
    const std::string root = "D:\\" + folder_name;

    try {
        if (!env.files.drive_exists("D:")) {
            env.op.message("D盘不存在，请检查！", Icon::Error, Buttons::Ok, "错误");
            return;
        }
        if (!folder_name_allowed(folder_name))
            throw files::FileError(files::errors::kBadFileName, "门店名称“" + store + "”含有文件夹名称不能使用的字符（\\ / : * ? \" < > | 或控制字符）");
        if (env.files.folder_exists(root)) {
            if (env.op.message("文件夹已存在，是否覆盖？", Icon::Question, Buttons::YesNo, "确认覆盖") !=
                Answer::Yes)
                return;
            env.files.delete_folder(root);
        }
        env.files.create_folder(root);
        for (const char* sub : kWorkspaceFolders) env.files.create_folder(root + "\\" + sub);

        env.context = StocktakeContext{folder_name, store, root};
        env.op.status("成功生成文件夹: " + root, StatusColour::Green);

        if (env.op.message(std::string("文件夹创建成功！是否在桌面创建快捷方式？"), Icon::Question, Buttons::YesNo,
                           "创建快捷方式") == Answer::Yes)
            创建桌面快捷方式(root, env.context, env.op, env.desktop);
        env.op.message(instruction_text(root), Icon::Information, Buttons::Ok, "创建成功");
    } catch (...) {
        report_error(env, current_failure().description);
    }
}

}  // namespace steps
