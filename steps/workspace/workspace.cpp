/*
 * Decides whether one press of the button builds today's workspace tree, rebuilds it or takes up
 * an existing one. The store text and a single clock reading give the folder name and root; the
 * drive, the name rules, the folders on disk and the operator's answers then choose the path. Both
 * outcomes set the shared context only after their folders stand, so a failure while creating them
 * leaves the previous context in place. Exceptions from the checks and the folder work end in one
 * error box and a red status.
 */
#include "workspace.h"

#include <chrono>

#include "outside/files/file_errors.h"
#include "steps/common/step_failure.h"
#include "steps/common/workspace_names.h"

namespace steps {
namespace {

// Blanks only: any other character stays and meets the folder-name check.
std::string trimmed(const std::string& s) {
    std::size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    // A first non-blank was found, so a last one exists too and the length is at least 1: for " ab
    // " b is 1, the last is at 2, and 2 characters are taken.
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Each listed string ends in a line break, so the empty ones show as blank lines; the closing
// sentence is added without one.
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

// The workspace of the store's stocktake on the day of `day`: "D:\星河机场店 2024-03-05 盘点".
StocktakeContext workspace_of(const std::string& store, const LocalTime& day) {
    std::string folder_name = store + " " + date_text(day) + " 盘点";
    std::string root = "D:\\" + folder_name;
    return StocktakeContext{std::move(folder_name), store, std::move(root)};
}

// Goes through sys_days so that month ends, year ends and leap years come out right: 2024-03-01
// gives 2024-02-29 and 2024-01-01 gives 2023-12-31. The time of day stays as it was.
LocalTime day_before(LocalTime t) {
    using namespace std::chrono;
    const year_month_day date{sys_days{year{t.year} / month{unsigned(t.month)} / day{unsigned(t.day)}} - days{1}};
    t.year = int(date.year());
    t.month = int(unsigned(date.month()));
    t.day = int(unsigned(date.day()));
    return t;
}

bool continue_asked(const WorkspaceEnv& env, const std::string& question) {
    return env.op.message(question, Icon::Question, Buttons::YesNo, "继续盘点") == Answer::Yes;
}

// A new, empty tree; the context names it once it stands. Then the shortcut question and what to
// export first.
void make_workspace(const WorkspaceEnv& env, const StocktakeContext& workspace) {
    const std::string& root = workspace.盘点根路径;
    env.files.create_folder(root);
    for (const char* sub : kWorkspaceFolders) env.files.create_folder(root + "\\" + sub);

    env.context = workspace;
    env.op.status("成功生成文件夹: " + root, StatusColour::Green);

    if (env.op.message(std::string("文件夹创建成功！是否在桌面创建快捷方式？"), Icon::Question, Buttons::YesNo,
                       "创建快捷方式") == Answer::Yes)
        创建桌面快捷方式(root, env.context, env.op, env.desktop);
    env.op.message(instruction_text(root), Icon::Information, Buttons::Ok, "创建成功");
}

// An earlier workspace taken up as it is: the folders of the tree that are missing are made,
// nothing is deleted or written over, and the steps go on with what is there.
void continue_in(const WorkspaceEnv& env, const StocktakeContext& workspace) {
    // The caller has already found the root on disk, so only the subfolders are checked.
    for (const char* sub : kWorkspaceFolders) {
        const std::string folder = workspace.盘点根路径 + "\\" + sub;
        if (!env.files.folder_exists(folder)) env.files.create_folder(folder);
    }
    env.context = workspace;
    env.op.status("继续使用文件夹: " + workspace.盘点根路径, StatusColour::Green);
}

}  // namespace

bool folder_name_allowed(std::string_view name) {
    // Bytes are read as unsigned because those of Chinese text in UTF-8 are 0x80 or above; as
    // negative chars they would fail the < 0x20 test. An empty name passes.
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
    // Read once, so that today's and yesterday's names come from the same instant even when
    // midnight passes while a question is open.
    const LocalTime now = env.clock();
    const StocktakeContext today = workspace_of(store, now);

    try {
        if (!env.files.drive_exists("D:")) {
            env.op.message("D盘不存在，请检查！", Icon::Error, Buttons::Ok, "错误");
            return;
        }
        // Must come before the folder tests and the delete: with a store named "a\b" the root
        // would lie inside D:\a. Throwing sends the refusal through the same report as a failed
        // file operation.
        if (!folder_name_allowed(today.盘点文件夹名))
            throw files::FileError(files::errors::kBadFileName, "门店名称“" + store + "”含有文件夹名称不能使用的字符（\\ / : * ? \" < > | 或控制字符）");
        if (env.files.folder_exists(today.盘点根路径)) {
            // Yes deletes the old tree with everything in it; No leads to the second question, and
            // No to both leaves disk and context as they were. In each case yesterday's folder is
            // not asked about.
            if (env.op.message("文件夹已存在，是否覆盖？", Icon::Question, Buttons::YesNo, "确认覆盖") == Answer::Yes) {
                env.files.delete_folder(today.盘点根路径);
                make_workspace(env, today);
            } else if (continue_asked(env, "是否继续使用该文件夹？")) {
                continue_in(env, today);
            }
            return;
        }
        // A stocktake that ran past midnight: its folder bears yesterday's date. Older ones are not
        // looked for.
        const StocktakeContext yesterday = workspace_of(store, day_before(now));
        // The question is put only when yesterday's folder exists; declining it falls through to a
        // new tree for today.
        if (env.files.folder_exists(yesterday.盘点根路径) &&
            continue_asked(env, std::string("找到昨天的盘点文件夹：") + kCrLf + yesterday.盘点根路径 + kCrLf + "是否继续使用？")) {
            continue_in(env, yesterday);
            return;
        }
        make_workspace(env, today);
    } catch (...) {
        report_error(env, current_failure().description);
    }
}

std::string window_title(std::string_view caption, const StocktakeContext& context) {
    if (context.盘点文件夹名.empty()) return std::string(caption);
    return std::string(caption) + " - " + context.盘点文件夹名;
}

}  // namespace steps
