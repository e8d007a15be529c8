// Button 2 on a large generated store, timed side by side with the same merge in Python
// (xlrd/xlwt), each in a process of its own so that peak memory is that process's alone.
//
//   precount_bench [--files N] [--rows N] [--codes N] [--repeat N] [--keep DIR]
//
// Each side runs --repeat times (default 3), one side's runs after the other's; the best time is
// reported, since the machine is shared, with the peak memory of the largest run.
//   precount_bench run DRIVE_DIR     (internal: button 2 on drive D: = DRIVE_DIR)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/step_bench.h"
#include "outside/memory/process_memory.h"
#include "outside/files/files.h"
#include "outside/xls/xls.h"
#include "steps/common/printer.h"
#include "steps/common/recording_shell.h"
#include "steps/common/scripted_operator.h"
#include "steps/precount/precount.h"

namespace {

namespace fs = std::filesystem;

const std::string& kRoot = bench::kStoreRoot;
const std::string kFolder = kRoot + "\\系统导出\\预盘单";
const std::string kOutput = kRoot + "\\处理结果\\预盘单仓库总和\\预盘单仓库总和.xls";

using bench::drive_d;

// Exports as the back office writes them: a header row, then rows whose 13-digit codes come
// round again across the files, so that every code occurs files * rows / codes times.
void generate_store(const fs::path& dir, int file_count, int rows, int codes) {
    files::FileSystem fs = drive_d(dir);
    fs.create_folder(kRoot);
    for (const char* sub : {"\\系统导出", "\\系统导出\\预盘单", "\\处理结果", "\\处理结果\\预盘单仓库总和"})
        fs.create_folder(kRoot + sub);
    const char* headers[] = {"行号", "货号", "品名", "规格", "单位", "初盘数量", "复盘数量", "财务抽盘", "初复盘差异"};
    for (int f = 0; f < file_count; ++f) {
        sheet::Workbook book = sheet::Workbook::with_one_sheet("预盘单");
        sheet::Sheet& s = book.sheet(1);
        sheet::Style bold;
        bold.font.bold = true;
        for (int c = 1; c <= 9; ++c) {
            s.set_value(1, c, std::string(headers[c - 1]));
            s.set_style(1, c, bold);
        }
        for (int r = 0; r < rows; ++r) {
            const long g = long(f) * rows + r;
            const long id = (g * 7919) % codes;  // 7919 is prime to the code count: all codes occur
            const double first = double((g * 13) % 50), second = double((g * 17) % 50);
            s.set_value(r + 2, 1, double(r + 1));
            s.set_value(r + 2, 2, std::to_string(6900000000000L + id));
            s.set_value(r + 2, 3, "商品" + std::to_string(id));
            s.set_value(r + 2, 4, std::string("500ml"));
            s.set_value(r + 2, 5, std::string("瓶"));
            s.set_value(r + 2, 6, first);
            s.set_value(r + 2, 7, second);
            s.set_value(r + 2, 8, 0.0);
            s.set_value(r + 2, 9, first - second);
        }
        char name[32];
        std::snprintf(name, sizeof name, "预盘单%03d.xls", f + 1);
        fs.replace_file(kFolder + "\\" + name, xls::write_workbook(book));
    }
}

int run_button2(const fs::path& dir) {
    bench::StepRun run(dir);
    steps::预盘单合并处理(run.env());
    bool green = false;
    for (const steps::Event& e : run.op.events()) {
        if (e.kind == steps::Event::Kind::Status && e.colour == steps::StatusColour::Green) green = true;
        if (e.kind == steps::Event::Kind::Message && e.icon != steps::Icon::Information)
            std::fprintf(stderr, "%s\n", e.text.c_str());
        if (e.kind == steps::Event::Kind::Message && e.icon == steps::Icon::Information) {
            auto at = e.text.find("个商品货号");
            auto from = e.text.rfind("共处理了 ", at);
            if (at != std::string::npos && from != std::string::npos)
                std::printf("%s\n", e.text.substr(from + 13, at - from - 14).c_str());
        }
    }
    return green ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    memory::keep_freed_memory();  // as the program does when it starts
    if (argc == 3 && std::string(argv[1]) == "run") return run_button2(argv[2]);

    int file_count = 50, rows = 2000, codes = 20000;
    const bench::Options options =
        bench::parse_options(argc, argv, {{"--files", &file_count}, {"--rows", &rows}, {"--codes", &codes}});
    const int repeat = options.repeat;
    const fs::path dir = bench::work_folder(options, "precount-bench");
    generate_store(dir, file_count, rows, codes);
    const fs::path real_folder = drive_d(dir).real(kFolder);

    const fs::path self = fs::canonical("/proc/self/exe");
    const fs::path script = fs::path(STOCKTAKE_SOURCE_DIR) / "bench" / "precount" / "precount_merge.py";
    // (Our side asks for large pages, which the system must gather again after the other side.)
    const bench::Measure ours = bench::best_of(repeat, {self.string(), "run", dir.string()});
    const bench::Measure python =
        bench::best_of(repeat, {"/usr/bin/python3", script.string(), real_folder.string(), (dir / "python-total.xls").string()});

    std::printf("pre-count store: %d exports x %d rows = %d rows, %d distinct codes; best of %d runs\n",
                file_count, rows, file_count * rows, codes, repeat);
    bench::print_header("codes");
    bench::print_sides({{"button 2 (stocktake)", &ours}, {"python3 xlrd/xlwt", &python}});
    bench::print_speed_up("", python, ours);
    bench::done_with(options, dir);
    return ours.status == 0 && python.status == 0 ? 0 : 1;
}
