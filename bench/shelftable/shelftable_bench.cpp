// Button 3 on a realistic store: EXPORTS per-shelf count exports of ROWS rows each (codes shared
// between shelves as items stand on several), timed over several runs, then the same join done
// by a Python script with xlrd, xlwt and openpyxl on the same exports in the same run.
//
// usage: shelftable_bench [EXPORTS=300] [ROWS=100] [RUNS=5]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/step_bench.h"
#include "outside/xls/xls.h"
#include "steps/shelftable/shelftable.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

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

double seconds_since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

}  // namespace

int main(int argc, char** argv) {
    const int exports = argc > 1 ? std::stoi(argv[1]) : 300;
    const int rows = argc > 2 ? std::stoi(argv[2]) : 100;
    const int runs = argc > 3 ? std::stoi(argv[3]) : 5;

    const fs::path dir = fs::temp_directory_path() / ("stocktake-shelftable-bench-" + std::to_string(std::random_device()()));
    fs::create_directories(dir);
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

    std::vector<double> times, cpu;
    std::string last_message;
    for (int run = 0; run < runs; ++run) {
        bench::StepRun step(dir);
        auto start = Clock::now();
        double cpu_start = bench::process_seconds();
        steps::生成电子货架表(step.env());
        times.push_back(seconds_since(start));
        cpu.push_back(bench::process_seconds() - cpu_start);
        last_message = step.op.events().back().text;
    }
    std::sort(times.begin(), times.end());
    std::sort(cpu.begin(), cpu.end());
    // The final message says how many distinct codes the table holds.
    const std::string merged = "整合了 ";
    std::size_t codes_at = last_message.find(merged);
    std::string codes = codes_at == std::string::npos
                            ? "?"
                            : std::to_string(std::strtol(last_message.c_str() + codes_at + merged.size(), nullptr, 10));
    std::printf("button 3, %d exports x %d rows: best %.3f s, median %.3f s over %d runs (cpu median %.3f s); %s distinct codes\n",
                exports, rows, times.front(), times[times.size() / 2], runs, cpu[cpu.size() / 2], codes.c_str());
    if (codes == "?") std::printf("  the step did not finish: %s\n", last_message.c_str());

    const fs::path work = dir / "python";
    fs::create_directories(work);
    const std::string command = "/usr/bin/python3 '" + std::string(STOCKTAKE_SOURCE_DIR) + "/bench/shelftable/shelftable_join.py' '" +
                                files.real(kRoot + "\\系统导出\\存货盘点单").string() + "' '" + work.string() + "' 星河机场店";
    auto start = Clock::now();
    FILE* pipe = popen(command.c_str(), "r");
    double python = 0, python_cpu = 0;
    int python_codes = 0;
    bool ran = pipe && std::fscanf(pipe, "%lf %lf %d", &python, &python_cpu, &python_codes) == 3;
    if (pipe) pclose(pipe);
    double python_wall = seconds_since(start);
    if (ran) {
        std::printf("python (xlrd, xlwt, openpyxl): %.3f s of work (cpu %.3f s), %.3f s with start-up; %d distinct codes\n",
                    python, python_cpu, python_wall, python_codes);
        std::printf("speed-up, median against the work: %.1fx wall, %.1fx cpu\n", python / times[times.size() / 2],
                    python_cpu / cpu[cpu.size() / 2]);
    } else {
        std::printf("python script did not run (needs /usr/bin/python3 with xlrd, xlwt, openpyxl)\n");
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
