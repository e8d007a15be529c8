#include "precount.h"

#include <optional>
#include <string>

#include "collect.h"
#include "exports_listing.h"
#include "layout.h"
#include "steps/common/message_lines.h"
#include "steps/common/step_run.h"
#include "steps/common/workspace_names.h"

namespace steps {
namespace {

struct PrecountPaths {
    std::string folder;         // 系统导出\预盘单\, with the trailing backslash
    std::string output;         // the pre-count total
    std::string output_folder;  // the output path up to its last backslash
};

PrecountPaths precount_paths(const std::string& root) {
    PrecountPaths p;
    Workspace ws(root);
    p.folder = ws.precount_exports() + "\\";
    p.output_folder = ws.at(names::预盘单仓库总和文件夹);
    p.output = ws.precount_total();
    return p;
}

// The instructions the three missing-input messages end with.
std::string precount_guide(const std::string& folder) {
    return std::string("操作指引：") + kCrLf + "1. 打开思迅E店通 → 仓库 → 盘点业务 → 预盘单" + kCrLf +
           "2. 把所有的预盘单导出到：" + kCrLf + folder;
}

void warn_missing_input(const StepEnv& env, const std::string& lead, const std::string& folder,
                        const std::string& title) {
    env.op.message(lead + kCrLf + kCrLf + precount_guide(folder), Icon::Warning, Buttons::Ok, title);
}

std::string completion_text(const std::string& root, const std::string& output, int file_count,
                            std::size_t item_count) {
    const std::string lines[] = {
        "合并预盘单仓库总和汇总成功！",
        "",
        "共处理了 " + std::to_string(file_count) + " 个文件",
        "共处理了 " + std::to_string(item_count) + " 个商品货号",
        "已按货号汇总数据并保存到：",
        output,
        "",
        "下一步操作：",
        "1. 请打开思迅E店通 → 仓库 → 盘点业务 → 存货盘点单",
        "2. 打开所有存货盘点单",
        "3. 导出Excel保存到：",
        Workspace(root).shelf_exports(),
    };
    std::string text = lines[0];
    for (std::size_t i = 1; i < std::size(lines); ++i) text += kCrLf + lines[i];
    return text;
}

const ErrorReport kCheckReport{.lead = "合并过程中发生错误：", .title = "合并错误", .failed_status = "预盘单合并失败"};
const ErrorReport kMergeReport{.lead = "合并汇总过程中发生错误：", .title = "合并错误", .failed_status = "预盘单合并汇总失败"};

// The folder of the exports and how many .xls files it holds; none after a warning (no folder,
// no file).
std::optional<int> count_exports(const StepEnv& env, const PrecountPaths& paths) {
    if (!env.files.folder_exists(paths.folder)) {
        warn_missing_input(env, "预盘单文件夹不存在！", paths.folder, "文件夹不存在");
        return std::nullopt;
    }
    const int file_count = precount::count_xls_files(env.files, paths.folder);
    if (file_count == 0) {
        warn_missing_input(env, "在预盘单文件夹中没有找到xls文件！", paths.folder, "没有文件");
        return std::nullopt;
    }
    return file_count;
}

// Lists the exports, collects and sums them, and tells the outcome. The spreadsheet engine is a
// library, so there is no instance to start or quit. Collecting and summing show their own
// warnings and error reports: after a warning (no data) the step still completes, with 0 item
// codes; after an error report it ends in red without a word of success, since the total it
// names was not written.
Ending merge_precount(const StepEnv& env, const PrecountPaths& paths, int file_count) {
    const std::vector<std::string> names = precount::list_precount_exports(env.files, paths.folder);
    if (names.empty()) {
        warn_missing_input(env, "在指定文件夹中未找到Excel文件！", paths.folder, "未找到文件");
        return Ending::stopped();
    }
    if (!env.files.folder_exists(paths.output_folder)) env.files.create_folder(paths.output_folder);
    const auto items = precount::collect_precount_sheets(env, paths.folder, paths.output, names);
    return Ending::done("成功合并汇总 " + std::to_string(file_count) + " 个预盘单文件")
        .then_tell(completion_text(env.context.盘点根路径, paths.output, file_count, items ? items->size() : 0),
                   "合并汇总成功");
}

}  // namespace

void 预盘单合并处理(const StepEnv& env) {
    PrecountPaths paths;
    std::optional<int> file_count;
    const bool found = run_step(env, {.report = kCheckReport}, [&] {
        paths = precount_paths(env.context.盘点根路径);
        file_count = count_exports(env, paths);
        return file_count ? Ending::done() : Ending::stopped();
    });
    if (!found) return;
    run_step(env,
             {.guard = nullptr,
              .working = "正在合并并汇总 " + std::to_string(*file_count) + " 个预盘单文件...",
              .report = kMergeReport},
             [&] { return merge_precount(env, paths, *file_count); });
}

}  // namespace steps
