// Buttons 4 and 5 on a generated store (a 3,000-row report, a 20,000-row electronic shelf table and
// pre-count total), timed side by side with the same lookups, sort and layout in Python
// (xlrd/xlwt, openpyxl for the .xlsx shelf table), each in a process of its own.
//
//   recheck_bench [--rows N] [--shelf-rows N] [--repeat N] [--keep DIR]
//
// Each side runs --repeat times (default 3), one side's runs after the other's; the best time is
// reported, with the peak memory of the largest run.
// Ours runs also with the .xlsx scanners turned off (the shelf table's rows through a DOM), and
// with the large parts inflated in turn instead of ahead on a thread of their own, for the
// figures those earn their place with.
//   recheck_bench run 4|5 DRIVE_DIR [dom|in-turn]    (internal: one button on drive D: = DRIVE_DIR)
#include <unistd.h>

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
#include "outside/xlsx/xlsx.h"
#include "steps/common/printer.h"
#include "steps/common/recording_shell.h"
#include "steps/common/scripted_operator.h"
#include "steps/recheck/recheck.h"

namespace {

namespace fs = std::filesystem;

const std::string& kRoot = bench::kStoreRoot;

using bench::drive_d;

std::string code_of(long id) { return std::to_string(6900000000000L + id); }

// Shelf labels as button 3 writes them: 40 letters-and-digits shelves and a few Chinese ones, an
// item on two shelves now and then.
std::string shelf_of(long id) {
    static const char* chinese[] = {"冷柜", "饮料", "杂货", "日化", "零食"};
    auto one = [](long n) {
        if (n % 9 == 0) return std::string(chinese[n % 5]) + std::to_string(n % 7 + 1) + "货架";
        char buf[16];
        std::snprintf(buf, sizeof buf, "%c%02ld货架", char('A' + n % 8), n % 12 + 1);
        return std::string(buf);
    };
    return id % 11 == 0 ? one(id) + "/" + one(id / 11 + 3) : one(id);
}

sheet::Workbook with_headers(const char* sheet_name, const std::vector<const char*>& headers) {
    sheet::Workbook book = sheet::Workbook::with_one_sheet(sheet_name);
    sheet::Style bold;
    bold.font.bold = true;
    for (std::size_t c = 0; c < headers.size(); ++c) {
        book.sheet(1).set_value(1, int(c) + 1, std::string(headers[c]));
        book.sheet(1).set_style(1, int(c) + 1, bold);
    }
    return book;
}

// A report row's code: most found, some only without an inner blank, in lower case or not at all.
std::string report_code(long r, int shelf_rows) {
    const long id = (r * 7919) % shelf_rows;
    std::string code = code_of(id);
    if (r % 50 == 0) return code_of(shelf_rows + r);  // absent
    if (r % 37 == 0) return code.substr(0, 6) + " " + code.substr(6);
    if (r % 23 == 0) return " " + code + " ";
    return code;
}

void generate_store(const fs::path& dir, int rows, int shelf_rows) {
    files::FileSystem fs = drive_d(dir);
    fs.create_folder(kRoot);
    for (const char* sub : {"\\系统导出", "\\处理结果", "\\处理结果\\预盘单仓库总和"}) fs.create_folder(kRoot + sub);

    sheet::Workbook table = with_headers("Sheet1", {"序号", "货架位置", "货号", "品名", "规格", "单位", "系统库存", "初盘数量", "零售价", "备注"});
    sheet::Sheet& t = table.sheet(1);
    t.insert_rows(1, 1);
    t.set_value(1, 1, "星河机场店 2024-03-05 20:00 生成电子货架表");
    t.merge({1, 1, 1, 10});
    sheet::Workbook total = with_headers("Sheet1", {"行号", "货号", "品名", "规格", "单位", "初盘数量", "复盘数量", "财务抽盘", "初复盘差异"});
    sheet::Sheet& p = total.sheet(1);
    for (long id = 0; id < shelf_rows; ++id) {
        const int r = int(id) + 3;
        t.set_value(r, 1, double(id + 1));
        t.set_value(r, 2, shelf_of(id));
        t.set_value(r, 3, code_of(id));
        t.set_value(r, 4, "商品" + std::to_string(id));
        t.set_value(r, 5, std::string("500ml"));
        t.set_value(r, 6, std::string("瓶"));
        for (int c = 7; c <= 9; ++c) t.set_value(r, c, double((id * c) % 40));
        const int q = int(id) + 2;
        p.set_value(q, 1, double(id + 1));
        p.set_value(q, 2, code_of(id));
        p.set_value(q, 3, "商品" + std::to_string(id));
        p.set_value(q, 4, std::string("500ml"));
        p.set_value(q, 5, std::string("瓶"));
        for (int c = 6; c <= 9; ++c) p.set_value(q, c, double((id * c) % 30));
    }
    fs.replace_file(kRoot + "\\处理结果\\电子货架表.xlsx", xlsx::write_workbook(table));
    fs.replace_file(kRoot + "\\处理结果\\预盘单仓库总和\\预盘单仓库总和.xls", xls::write_workbook(total));

    sheet::Workbook count = with_headers("盘点差异", {"序号", "仓库", "类别", "条码", "货号", "品名", "规格", "账面数量", "实盘数量", "盈亏数量", "盈亏金额", "单价"});
    sheet::Workbook recount = with_headers("复盘差异", {"序号", "类别", "货号", "品名", "规格", "账面数量", "初盘数量", "复盘数量", "差异数量"});
    sheet::Sheet& c4 = count.sheet(1);
    sheet::Sheet& c5 = recount.sheet(1);
    for (long i = 0; i < rows; ++i) {
        const int r = int(i) + 2;
        const std::string code = report_code(i, shelf_rows);
        const double book_qty = double(i % 40), diff = double(i % 7) - 3;
        const sheet::Value row4[] = {double(i + 1), "总仓", "饮料", "690000", code, "商品" + std::to_string(i), "瓶",
                                     book_qty, book_qty + diff, diff, diff * 2.5, 2.5};
        c4.assign_row(r, 1, row4);
        const sheet::Value row5[] = {double(i + 1), "饮料", code, "商品" + std::to_string(i), "瓶",
                                     book_qty, book_qty + 1, book_qty + diff, diff};
        c5.assign_row(r, 1, row5);
    }
    c4.set_value(rows + 2, 9, double(rows));
    c4.set_value(rows + 2, 10, 0.0);
    c4.set_value(rows + 3, 9, "制表人：王五");
    fs.replace_file(kRoot + "\\系统导出\\盘点报表-盘点差异.xls", xls::write_workbook(count));
    fs.replace_file(kRoot + "\\系统导出\\盘点报表-复盘差异.xls", xls::write_workbook(recount));
}

// One button, answering No to the print question; prints the number of item rows it wrote.
int run_button(int button, const fs::path& dir) {
    bench::StepRun run(dir);
    run.op.add_answer("no");
    if (button == 4)
        steps::盘点报表盘点差异处理(run.env());
    else
        steps::复盘差异处理(run.env());
    bool done = false;
    for (const steps::Event& e : run.op.events()) {
        if (e.kind == steps::Event::Kind::Open) done = true;
        if (e.kind == steps::Event::Kind::Message && e.icon == steps::Icon::Error) std::fprintf(stderr, "%s\n", e.text.c_str());
    }
    const std::string out = kRoot + (button == 4 ? "\\处理结果\\1、店铺初盘-复查打印表.xls" : "\\处理结果\\3、店铺复盘后与初盘有差异-异常打印表.xls");
    std::printf("%d\n", xls::read_workbook(run.fs.read_bytes(out)).sheet(1).last_row_in(4) - 2);
    return done ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    memory::keep_freed_memory();  // as the program does when it starts
    if ((argc == 4 || argc == 5) && std::string(argv[1]) == "run") {
        bench::read_xlsx_the_way(argc == 5 ? argv[4] : "");
        return run_button(std::atoi(argv[2]), argv[3]);
    }

    int rows = 3000, shelf_rows = 20000;
    const bench::Options options = bench::parse_options(argc, argv, {{"--rows", &rows}, {"--shelf-rows", &shelf_rows}});
    const int repeat = options.repeat;
    const fs::path dir = bench::work_folder(options, "recheck-bench");
    generate_store(dir, rows, shelf_rows);
    const fs::path real_root = drive_d(dir).real(kRoot);

    const fs::path self = fs::canonical("/proc/self/exe");
    const fs::path script = fs::path(STOCKTAKE_SOURCE_DIR) / "bench" / "recheck" / "recheck_tables.py";
    std::printf("store: reports of %d rows, electronic shelf table and pre-count total of %d rows; best of %d runs\n",
                rows, shelf_rows, repeat);
    bench::print_header("rows");
    bool ok = true;
    for (const char* button : {"4", "5"}) {
        const bench::ReadWays ours = bench::best_of_each_way(repeat, {self.string(), "run", button, dir.string()});
        const bench::Measure python =
            bench::best_of(repeat, {"/usr/bin/python3", script.string(), button, real_root.string()});
        const std::string step = std::string("button ") + button;
        ok = bench::print_each_way(step, ours, python, step + " ") && ok;
    }
    bench::done_with(options, dir);
    return ok ? 0 : 1;
}
