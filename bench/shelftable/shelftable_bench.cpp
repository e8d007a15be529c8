// Button 3 on a realistic store: --exports per-shelf count exports of --rows rows each (codes
// shared between shelves as items stand on several), beside the same join done by a Python script
// with xlrd, xlwt and openpyxl on the same exports in the same run, each side in a process of its own.
//
//   shelftable_bench [--exports N] [--rows N] [--repeat N] [--keep DIR]
//
// Each side runs --repeat times (default 3), one side's runs after the other's; the best time is
// reported with the peak memory of the largest run.
//   shelftable_bench run DRIVE_DIR     (internal: button 3 on drive D: = DRIVE_DIR)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/step_bench.h"
#include "outside/memory/process_memory.h"
#include "outside/xls/xls.h"
#include "steps/shelftable/shelftable.h"

namespace {

namespace fs = std::filesystem;

const std::string& kRoot = bench::kStoreRoot;

sheet::Workbook count_export(int shelf, int rows, std::mt19937& random, int pool) {
    sheet::Workbook book = sheet::Workbook::with_one_sheet("存货盘点单");
    sheet::Sheet& s = book.sheet(1);
    const char* headers[] = {"行号", "货架", "货号", "品名", "规格", "单位", "库存数量", "盘点数量", "零售价", "备注"};
    sheet::Style bold;
    bold.font.bold = true;
    for (int c = 1; c <= 10; ++c) {
        s.set_value(1, c, std::string(headers[c - 1]));
        s.set_style(1, c, bold);
    }
    std::uniform_int_distribution<int> item(0, pool - 1), qty(0, 48);
    for (int r = 2; r <= rows + 1; ++r) {
        int n = item(random);
        s.set_value(r, 1, double(r - 1));
        s.set_value(r, 2, std::string("货架") + std::to_string(shelf));
        // Most codes are 13-digit bar codes stored as numbers; some are shop codes with leading zeros.
        if (n % 5 == 0)
            s.set_value(r, 3, std::string(6 - std::to_string(n).size() % 6, '0') + std::to_string(n));
        else
            s.set_value(r, 3, 6900000000000.0 + n);
        s.set_value(r, 4, "商品" + std::to_string(n) + " 冰红茶柠檬味");
        s.set_value(r, 5, std::string("500ml"));
        s.set_value(r, 6, std::string("瓶"));
        s.set_value(r, 7, double(qty(random)));
        s.set_value(r, 8, double(qty(random)));
        s.set_value(r, 9, 3.5 + n % 7);
    }
    s.set_column_width(4, 24);
    return book;
}

void generate_store(const fs::path& dir, int exports, int rows) {
    files::FileSystem files = bench::drive_d(dir);
    files.create_folder(kRoot);
    for (const char* sub : {"\\系统导出", "\\系统导出\\存货盘点单", "\\处理结果", "\\处理结果\\存货盘点单总和"})
        files.create_folder(kRoot + sub);
    std::mt19937 random(20240305);
    const int pool = exports * rows * 2 / 3;  // about a third of the rows repeat an item met elsewhere
    for (int i = 1; i <= exports; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "存货盘点单（%c%02d）.xls", 'A' + (i - 1) / 99 % 26, (i - 1) % 99 + 1);
        files.replace_file(kRoot + "\\系统导出\\存货盘点单\\" + name, xls::write_workbook(count_export(i, rows, random, pool)));
    }
}

// Button 3 once; prints how many distinct codes the table holds, as its closing message says.
int run_button3(const fs::path& dir) {
    bench::StepRun run(dir);
    steps::生成电子货架表(run.env());
    const std::string message = run.op.events().empty() ? "" : run.op.events().back().text;
    const std::string merged = "整合了 ";
    const std::size_t at = message.find(merged);
    if (at == std::string::npos) {
        std::fprintf(stderr, "the step did not finish: %s\n", message.c_str());
        return 1;
    }
    std::printf("%ld\n", std::strtol(message.c_str() + at + merged.size(), nullptr, 10));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    memory::keep_freed_memory();  // as the program does when it starts
    if (argc == 3 && std::string(argv[1]) == "run") return run_button3(argv[2]);

    int exports = 300, rows = 100;
    const bench::Options options = bench::parse_options(argc, argv, {{"--exports", &exports}, {"--rows", &rows}});
    const fs::path dir = bench::work_folder(options, "shelftable-bench");
    generate_store(dir, exports, rows);

    const fs::path self = fs::canonical("/proc/self/exe");
    const fs::path script = fs::path(STOCKTAKE_SOURCE_DIR) / "bench" / "shelftable" / "shelftable_join.py";
    const fs::path work = dir / "python";
    fs::create_directories(work);
    const bench::Measure ours = bench::best_of(options.repeat, {self.string(), "run", dir.string()});
    const bench::Measure python = bench::best_of(
        options.repeat, {"/usr/bin/python3", script.string(), bench::drive_d(dir).real(kRoot + "\\系统导出\\存货盘点单").string(),
                         work.string(), "星河机场店"});

    std::printf("button 3: %d exports x %d rows; best of %d runs\n", exports, rows, options.repeat);
    bench::print_header("codes");
    bench::print_sides({{"button 3 (stocktake)", &ours}, {"python3 xlrd/openpyxl", &python}});
    bench::print_speed_up("", python, ours);
    bench::done_with(options, dir);
    return ours.status == 0 && python.status == 0 ? 0 : 1;
}
