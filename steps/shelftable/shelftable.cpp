/*
 * Runs the shelf table step from the folder checks to the final message. The exports are counted
 * first, and a warning there ends the run before anything is written. After that data passes
 * through files: labelled shelf files in a temporary folder, the combined workbook joined from
 * them, and the item records read back from that workbook to fill the final table.
 */
#include "shelftable.h"

#include <new>
#include <optional>
#include <string>
#include <vector>

#include "combined_workbook.h"
#include "outside/sheet/error.h"
#include "shelf_files.h"
#include "shelf_name.h"
#include "shelf_table_sheet.h"
#include "shelftable_paths.h"
#include "steps/common/counter16.h"
#include "steps/common/message_lines.h"
#include "steps/common/step_run.h"
#include "steps/common/workbook_file.h"
#include "steps/common/xls_name.h"

namespace steps {

namespace {

using namespace shelftable;

std::vector<files::FileEntry> exports_in(const files::FileSystem& fs, const std::string& folder) {
    std::vector<files::FileEntry> exports;
    for (auto& entry : fs.list_files(folder))
        if (is_xls_name(entry.name)) exports.push_back(std::move(entry));
    return exports;
}

const ErrorReport kReport{
    .lead = "生成电子货架表时发生错误：", .number_label = "错误代码：", .failed_status = "电子货架表生成失败"};

// The number of exports to work on; none after a warning (no folder, no export in it).
std::optional<int> count_exports(const StepEnv& env, const ShelfTablePaths& paths) {
    Operator& op = env.op;
    const files::FileSystem& fs = env.files;
    if (!fs.folder_exists(paths.export_folder)) {
        op.message("存货盘点单文件夹不存在！请先导出存货盘点单文件到：" + std::string(kCrLf) + paths.export_folder,
                   Icon::Warning, Buttons::Ok, std::string("文件夹不存在"));
        return std::nullopt;
    }
    // A count beyond 32,767 throws here, before the temporary folder is touched.
    Counter16 found;
    for ([[maybe_unused]] const auto& entry : exports_in(fs, paths.export_folder)) found.add_one();
    if (found.value() == 0) {
        op.message(message_lines({"在存货盘点单文件夹中没有找到xls文件！", "请将存货盘点单文件导出到：", paths.export_folder}),
                   Icon::Warning, Buttons::Ok, std::string("没有文件"));
        return std::nullopt;
    }
    return found.value();
}

// Both halves of the step, once the checks have passed.
Ending build_shelf_table(const StepEnv& env, const ShelfTablePaths& paths, int found) {
    Operator& op = env.op;
    const files::FileSystem& fs = env.files;

    show_working(env, "正在处理 " + std::to_string(found) + " 个存货盘点单文件...");

    // The join takes in every xls file it finds in this folder, so a shelf file left from an
    // earlier run would put its old rows into the table.
    if (fs.folder_exists(paths.temp_folder)) fs.delete_folder(paths.temp_folder);
    fs.create_folder(paths.temp_folder);

    // The export folder is listed a second time here, while the messages give the number found by
    // the first listing.
    int saved = make_shelf_files(fs, exports_in(fs, paths.export_folder), paths);
    // An export that fails to open or save throws, so zero means that the second listing came back
    // without exports.
    if (saved == 0) {
        op.message("没有成功处理任何文件！", Icon::Warning, Buttons::Ok, std::string("处理失败"));
        return Ending::stopped();
    }

    join_shelf_files(fs, paths.temp_folder, paths.combined_workbook);
    // The opened workbook is a temporary that lives until gather_items returns; the records hold
    // their own values and stay usable after it is gone.
    ItemRecords items = gather_items(open_workbook(fs, paths.combined_workbook).sheet(1));
    std::string title = shelf_table_title(env.context.当前门店名, env.clock());
    save_workbook(fs, make_shelf_table(items, title), paths.shelf_table, sheet::FileFormat::Xlsx);

    return Ending::done("电子货架表生成完成")
        .then_tell(message_lines({"电子货架表生成完成！", "", "共处理了 " + std::to_string(found) + " 个原始文件",
                                  "整合了 " + std::to_string(items.count()) + " 个不同货号", "文件已保存到：",
                                  paths.shelf_table, "", "中间文件保存在：", paths.combined_workbook}),
                   "生成成功");
}

}  // namespace

void 生成电子货架表(const StepEnv& env) {
    run_step(env, {.report = kReport}, [&] {
        const ShelfTablePaths paths(env.context.盘点根路径);
        const std::optional<int> found = count_exports(env, paths);
        // An empty count means the operator has already been warned, so the step just stops
        // without a further message.
        return found ? build_shelf_table(env, paths, *found) : Ending::stopped();
    });
}

}  // namespace steps
