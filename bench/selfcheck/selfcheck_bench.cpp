// Button 6 on a large generated store, timed side by side with the same job in Python (xlrd/xlwt),
// each in a process of its own so that peak memory is that process's alone.
//
//   selfcheck_bench [--rows N] [--shelf-rows N] [--repeat N] [--keep DIR]
//
// A difference processing sheet of --rows rows (default 3,000), last stocktake's sheet of as many,
// and an electronic shelf table of --shelf-rows rows (default 20,000). Each side runs --repeat
// times (default 3), one side's runs after the other's; the best time is reported, since the
// machine is shared, with the peak memory of the largest run.
// Ours runs also with the .xlsx scanners turned off (the shelf table's rows through a DOM), and
// with the large parts inflated in turn instead of ahead on a thread of their own, for the
// figures those earn their place with.
//   selfcheck_bench run DRIVE_DIR [dom|in-turn]   (internal: button 6 on drive D: = DRIVE_DIR, answer No)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/step_bench.h"
#include "outside/memory/process_memory.h"
#include "outside/files/files.h"
#include "outside/xls/xls.h"
#include "outside/xlsx/xlsx.h"
#include "steps/common/printer.h"
#include "steps/common/recording_shell.h"
#include "steps/common/scripted_operator.h"
#include "steps/selfcheck/selfcheck.h"

namespace {

namespace fs = std::filesystem;

const std::string& kRoot = bench::kStoreRoot;
const std::string kExports = kRoot + "\\系统导出";
const std::string kResults = kRoot + "\\处理结果";
const std::string kOutput = kResults + "\\4、盘点结束店铺自查提供打印表.xls";

using bench::drive_d;

// Item n's code: a 13-digit bar code as text, every seventh a shop code with leading zeros.
std::string code_of(long n) {
    if (n % 7 == 0) {
        std::string digits = std::to_string(n);
        return std::string(digits.size() < 6 ? 6 - digits.size() : 0, '0') + digits;
    }
    return std::to_string(6900000000000L + n);
}

// A difference processing sheet: a header row, rows of items picked from a pool of shelf_rows
// items, a fifth of them without difference, and a closing row.
sheet::Workbook difference_sheet(int rows, int shelf_rows, long salt) {
    sheet::Workbook book = sheet::Workbook::with_one_sheet("差异处理单");
    sheet::Sheet& s = book.sheet(1);
    const char* headers[] = {"行号", "类别名称", "货号", "品名", "系统库存", "盘点数量", "盈亏数量", "盈亏金额(进价)", "差异原因"};
    sheet::Style bold;
    bold.font.bold = true;
    for (int c = 1; c <= 9; ++c) {
        s.set_value(1, c, std::string(headers[c - 1]));
        s.set_style(1, c, bold);
    }
    const char* categories[] = {"饮料", "零食", "日用品", "冷藏", "香烟"};
    for (int r = 0; r < rows; ++r) {
        const long n = (long(r) * 7919 + salt) % shelf_rows;
        const long g = long(r) + salt;
        const double stock = double(g * 13 % 60);
        const double difference = g % 5 == 0 ? 0.0 : double(g * 17 % 41) - 20.0;
        s.set_value(r + 2, 1, double(r + 1));
        s.set_value(r + 2, 2, std::string(categories[g % 5]));
        s.set_value(r + 2, 3, code_of(n));
        s.set_value(r + 2, 4, "商品" + std::to_string(n) + " 冰红茶柠檬味");
        s.set_value(r + 2, 5, stock);
        s.set_value(r + 2, 6, stock + difference);
        s.set_value(r + 2, 7, difference);
        s.set_value(r + 2, 8, difference * (2.5 + double(n % 9)));
        if (g % 11 == 0) s.set_value(r + 2, 9, std::string("盘点误差"));
    }
    s.set_value(rows + 2, 1, std::string("合计"));
    return book;
}

// The electronic shelf table as button 3 writes it: a merged title, the header row, then one
// bordered row per item: 序号 货架位置 货号 品名 规格 单位 系统库存 初盘数量 零售价 备注.
sheet::Workbook shelf_table(int rows) {
    sheet::Workbook book = sheet::Workbook::with_one_sheet("电子货架表");
    sheet::Sheet& s = book.sheet(1);
    s.set_value(1, 1, std::string("星河机场店 2024-03-05 10:00 生成电子货架表"));
    s.merge({1, 1, 1, 10});
    const char* headers[] = {"序号", "货架位置", "货号", "品名", "规格", "单位", "系统库存", "初盘数量", "零售价", "备注"};
    for (int c = 1; c <= 10; ++c) s.set_value(2, c, std::string(headers[c - 1]));
    for (int r = 0; r < rows; ++r) {
        std::string shelves = "A" + std::to_string(r % 40 + 1) + "货架";
        if (r % 3 == 0) shelves += "/B" + std::to_string(r % 17 + 1) + "货架";
        s.set_value(r + 3, 1, double(r + 1));
        s.set_value(r + 3, 2, shelves);
        s.set_value(r + 3, 3, code_of(r));
        s.set_value(r + 3, 4, "商品" + std::to_string(r) + " 冰红茶柠檬味");
        s.set_value(r + 3, 5, std::string("500ml"));
        s.set_value(r + 3, 6, std::string("瓶"));
        s.set_value(r + 3, 7, double(r * 13 % 60));
        s.set_value(r + 3, 8, double(r * 17 % 60));
        s.set_value(r + 3, 9, 3.5 + double(r % 9));
    }
    s.format({2, 1, rows + 2, 10}, [](sheet::Style& st) {
        st.left.style = st.right.style = st.top.style = st.bottom.style = sheet::LineStyle::Thin;
    });
    s.format({3, 3, rows + 2, 3}, [](sheet::Style& st) { st.number_format = "@"; });
    return book;
}

void generate_store(const fs::path& dir, int rows, int shelf_rows) {
    files::FileSystem fs = drive_d(dir);
    fs.create_folder(kRoot);
    fs.create_folder(kExports);
    fs.create_folder(kResults);
    fs.replace_file(kExports + "\\差异处理单.xls", xls::write_workbook(difference_sheet(rows, shelf_rows, 0)));
    fs.replace_file(kExports + "\\上次差异处理单.xls", xls::write_workbook(difference_sheet(rows, shelf_rows, 977)));
    fs.replace_file(kResults + "\\电子货架表.xlsx", xlsx::write_workbook(shelf_table(shelf_rows)));
}

int run_button6(const fs::path& dir) {
    bench::StepRun run(dir);
    run.op.add_answer("no");
    steps::盘点结束店铺自查处理(run.env());
    const auto& events = run.op.events();
    const bool green = !events.empty() && events.back().kind == steps::Event::Kind::Status &&
                       events.back().colour == steps::StatusColour::Green;
    for (const steps::Event& e : events)
        if (e.kind == steps::Event::Kind::Message && (e.icon == steps::Icon::Error || e.icon == steps::Icon::Warning))
            std::fprintf(stderr, "%s\n", e.text.c_str());
    return green ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    memory::keep_freed_memory();  // as the program does when it starts
    if ((argc == 3 || argc == 4) && std::string(argv[1]) == "run") {
        bench::read_xlsx_the_way(argc == 4 ? argv[3] : "");
        return run_button6(argv[2]);
    }

    int rows = 3000, shelf_rows = 20000;
    const bench::Options options = bench::parse_options(argc, argv, {{"--rows", &rows}, {"--shelf-rows", &shelf_rows}});
    const int repeat = options.repeat;
    const fs::path dir = bench::work_folder(options, "selfcheck-bench");
    generate_store(dir, rows, shelf_rows);
    const fs::path root = drive_d(dir).real(kRoot);

    const fs::path self = fs::canonical("/proc/self/exe");
    const fs::path script = fs::path(STOCKTAKE_SOURCE_DIR) / "bench" / "selfcheck" / "selfcheck_table.py";
    bench::ReadWays ours = bench::best_of_each_way(repeat, {self.string(), "run", dir.string()});
    const bench::Measure python =
        bench::best_of(repeat, {"/usr/bin/python3", script.string(), root.string(), (dir / "python-table.xls").string()});

    // The table's rows, for a glance that both sides kept the same ones.
    if (ours.ours.status == 0)
        ours.ours.out = std::to_string(xls::read_workbook(drive_d(dir).read_bytes(kOutput)).sheet(1).last_row_in(4) - 2);
    std::printf("self-check store: %d difference rows, %d previous rows, %d shelf-table rows; best of %d runs\n", rows, rows,
                shelf_rows, repeat);
    bench::print_header("rows");
    const bool ok = bench::print_each_way("button 6", ours, python);
    bench::done_with(options, dir);
    return ok ? 0 : 1;
}
