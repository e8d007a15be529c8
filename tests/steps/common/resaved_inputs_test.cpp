// Every input of buttons 2 to 6 as a store gets it after somebody opened it and saved it again:
// re-saved by LibreOffice and by gnumeric, as .xls and as .xlsx. Each run ends as the run on the
// file our writer made does: the same messages, the same texts in every output cell, in the same
// order, and the print tables' item codes as texts of their digits. The inputs are made here and
// converted in one LibreOffice run per format.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "outside/open/open.h"
#include "outside/xls/xls.h"
#include "outside/xlsx/xlsx.h"
#include "steps/precount/precount.h"
#include "steps/recheck/recheck.h"
#include "steps/selfcheck/selfcheck.h"
#include "steps/shelftable/shelftable.h"
#include "tests/support/commands.h"
#include "tests/steps/common/sheet_rows.h"
#include "tests/steps/common/temp_workspace.h"

namespace {

namespace fs = std::filesystem;
using namespace step_test;
using namespace test_support;

// The paths follow the chain of buttons: the results of buttons 2 and 3, kTotal and kShelfTable,
// are themselves inputs of later ones.
const std::string kExports = kRoot + "\\系统导出\\";
const std::string kResults = kRoot + "\\处理结果\\";
const std::string kShelfTable = kResults + "电子货架表.xlsx";
const std::string kTotal = kResults + "预盘单仓库总和\\预盘单仓库总和.xls";

struct Input {
    std::string path;   // where the step finds it
    std::string bytes;  // as our codecs write it, .xlsx or .xls by the path's extension
};

// What is needed to run one button from nothing. `inputs` is called again for staging, for the
// original bytes and for each run, and files are matched by index, so it must give the same files
// in the same order every time.
struct Button {
    const char* name;
    std::function<std::vector<Input>()> inputs;
    std::function<void(const steps::StepEnv&)> run;
    std::vector<std::string> outputs;  // workbooks, and the item-code file
    std::vector<std::string> answers;
};

// The comparison is case-sensitive: a path ending in .XLSX would be written as .xls.
bool is_xlsx(const std::string& path) { return path.ends_with(".xlsx"); }

Input input(const std::string& path, const sheet::Workbook& book) {
    return {path, is_xlsx(path) ? xlsx::write_workbook(book) : xls::write_workbook(book)};
}

// Codes as the back office exports them: texts, a leading zero, a number, a trailing blank.
sheet::Workbook shelf_table_book() {
    // The same three codes come back in the other inputs, so lookups by code have something to
    // match. The second item stands on two shelves.
    return shelf_table({{"A01货架", T("5005")}, {"A01货架/B03货架", T("6901234567892")}, {"C02货架", T("00123")}});
}

// Here the 13-digit code is a text, while the count and recount reports hold it as a number, so
// the two kinds have to be matched with each other.
sheet::Workbook precount_total_book() {
    return export_of("Sheet1", {"行号", "货号", "品名", "规格", "单位", "初盘数量"},
                     {{N(1), T("5005"), T("果汁"), T("瓶"), T("个"), N(4)},
                      {N(2), T("6901234567892"), T("可乐"), T("瓶"), T("个"), N(7)},
                      {N(3), T("00123"), T("雪碧"), T("瓶"), T("个"), N(0)}});
}

std::vector<Input> precount_inputs() {
    // The trailing underscore is needed because `export` is a C++ keyword.
    auto export_ = [](std::vector<Row> rows) {
        return export_of("预盘单", {"行号", "货号", "品名", "规格", "单位", "初盘数量", "复盘数量", "财务抽盘", "初复盘差异"}, rows);
    };
    // With the recheck count at 0, the last column repeats the first count.
    auto item = [](double line, Value code, const char* name, double first) {
        return Row{N(line), std::move(code), T(name), T("500ml"), T("瓶"), N(first), N(0), N(0), N(first)};
    };
    std::vector<Input> in;
    in.push_back(input(kExports + "预盘单\\a.xls",
                  export_({item(1, T("5005"), "果汁", 3), item(2, N(6901234567892), "可乐", 2), item(3, T("00123"), "雪碧", 1.5)})));
    // 5005 is in both files, with 3 here before and 1 now, so the merge meets a code that it has
    // already seen. 7007 is only in this one.
    in.push_back(input(kExports + "预盘单\\b.xls", export_({item(1, T("5005"), "果汁", 1), item(2, T("7007"), "薯片", 6)})));
    return in;
}

std::vector<Input> shelf_inputs() {
    auto export_ = [](std::vector<Row> rows) {
        return export_of("存货盘点单", {"行号", "货架", "货号", "品名", "规格", "单位", "库存数量", "盘点数量", "零售价", "备注"}, rows);
    };
    // The shelf column holds a filler; the shelves A01 and B03 appear only in the file names.
    auto item = [](double line, Value code, const char* name) {
        return Row{N(line), T("货架?"), std::move(code), T(name), T("550ml"), T("瓶"), N(12), N(11), N(2.5), E};
    };
    std::vector<Input> in;
    in.push_back(input(kExports + "存货盘点单\\存货盘点单（A01）.xls",
                  export_({item(1, T("5005"), "果汁"), item(2, N(6901234567892), "可乐")})));
    in.push_back(input(kExports + "存货盘点单\\存货盘点单（B03）.xls", export_({item(1, T("00123"), "雪碧")})));
    return in;
}

std::vector<Input> count_inputs() {
    // Counted quantity and amount are derived from the difference so that each row agrees with
    // itself: -4 gives a count of 6 and an amount of -10 at a price of 2.5.
    auto row = [](double line, Value code, const char* name, double difference) {
        return Row{N(line), T("总仓"), T("饮料"), T("690000"), std::move(code), T(name), T("瓶"),
                   N(10), N(10 + difference), N(difference), N(difference * 2.5), N(2.5)};
    };
    // 9999 is in neither the shelf table nor the precount total. The last two rows are no items: a
    // totals row, whose -2 is the sum of the four differences, and a signature line, both with
    // their first eight cells empty.
    sheet::Workbook report = export_of(
        "盘点差异", {"序号", "仓库", "类别", "条码", "货号", "品名", "规格", "账面数量", "实盘数量", "盈亏数量", "盈亏金额", "单价"},
        {row(1, T("5005"), "果汁", -1), row(2, N(6901234567892), "可乐", 2), row(3, T("00123"), "雪碧", -4),
         row(4, T("9999"), "散装糖", 1), Row{E, E, E, E, E, E, E, E, N(100), N(-2)},
         Row{E, E, E, E, E, E, E, E, T("制表人：王五"), E}});
    return {input(kExports + "盘点报表-盘点差异.xls", report), input(kShelfTable, shelf_table_book()),
            input(kTotal, precount_total_book())};
}

std::vector<Input> recount_inputs() {
    // The line number is passed as a Value because one row has the text R-3 in place of a number.
    // The first count is 12 throughout, and the recount is 10 plus the difference.
    auto row = [](Value line, Value code, const char* name, double difference) {
        return Row{std::move(line), T("饮料"), std::move(code), T(name), T("瓶"), N(10), N(12), N(10 + difference), N(difference)};
    };
    // The rows mix a negative, a positive and a zero difference, and abc7 is a code with letters
    // that the shelf table does not hold.
    sheet::Workbook report =
        export_of("复盘差异", {"序号", "类别", "货号", "品名", "规格", "账面数量", "初盘数量", "复盘数量", "差异数量"},
                  {row(N(1), T("5005"), "果汁", -1), row(N(2), N(6901234567892), "可乐", 2), row(T("R-3"), T("00123"), "雪碧", 0),
                   row(N(4), T("abc7"), "薯片", -4)});
    return {input(kExports + "盘点报表-复盘差异.xls", report), input(kShelfTable, shelf_table_book()),
            input(kTotal, precount_total_book())};
}

std::vector<Input> selfcheck_inputs() {
    auto sheet_of = [](std::vector<Row> rows) {
        return export_of("差异处理单", {"行号", "类别名称", "货号", "品名", "系统库存", "盘点数量", "盈亏数量", "盈亏金额(进价)", "差异原因"},
                         rows);
    };
    auto diff = [](double line, Value code, const char* name, double quantity, double amount) {
        return Row{N(line), T("饮料"), std::move(code), T(name), N(10), N(10), N(quantity), N(amount), E};
    };
    sheet::Workbook current = sheet_of({diff(1, T("00123"), "雪碧", -3, -4.5), diff(2, N(6901234567892), "可乐", 5, 12.5),
                                        diff(3, T("1001"), "面包", 0, 0), diff(4, T("5005"), "果汁", -10, -25)});
    // The four items fill rows 2 to 5, so the totals go in row 6. -8 is the sum of -3, 5, 0 and
    // -10.
    current.sheet(1).set_value(6, 1, T("合计"));
    current.sheet(1).set_value(6, 7, N(-8));
    // The earlier sheet lists two of the same codes in another order, and holds as a text the
    // 13-digit code that the current sheet holds as a number.
    sheet::Workbook previous = sheet_of({diff(1, T("5005"), "果汁", -2, -5), diff(2, T("6901234567892"), "可乐", 1, 2.5)});
    return {input(kExports + "差异处理单.xls", current), input(kExports + "上次差异处理单.xls", previous),
            input(kShelfTable, shelf_table_book())};
}

// Built once on first use and never changed, so pointers and references to its elements stay valid
// for the whole program.
const std::vector<Button>& buttons() {
    static const std::vector<Button> all = {
        {"button2", precount_inputs, steps::预盘单合并处理, {kTotal}, {}},
        {"button3", shelf_inputs, steps::生成电子货架表, {kShelfTable}, {}},
        {"button4", count_inputs, steps::盘点报表盘点差异处理,
         {kResults + "1、店铺初盘-复查打印表.xls", kResults + "2、复盘单导入做单货号.txt"}, {"no"}},
        {"button5", recount_inputs, steps::复盘差异处理, {kResults + "3、店铺复盘后与初盘有差异-异常打印表.xls"}, {"no"}},
        {"button6", selfcheck_inputs, steps::盘点结束店铺自查处理, {kResults + "4、盘点结束店铺自查提供打印表.xls"}, {"no"}},
    };
    return all;
}

const Button* button_named(const std::string& name) {
    for (const Button& b : buttons())
        if (name == b.name) return &b;
    return nullptr;
}

// One way of re-saving: which program, which format.
struct Writer {
    // The name serves both as the folder for the converted files and as part of the test name, so
    // it must be unique and valid as both.
    const char* name;
    const char* program;
    bool xlsx;
};
const Writer kWriters[] = {
    {"LibreOfficeXls", "soffice", false},
    {"LibreOfficeXlsx", "soffice", true},
    {"GnumericXls", "ssconvert", false},
    {"GnumericXlsx", "ssconvert", true},
};

// The inputs written by our codecs into staging/original/<button>-<n>.<ext>, and each converted
// into staging/<writer>/<button>-<n>.<xls|xlsx>.
class Staging {
public:
    // Stages the inputs of all buttons together, which is what lets one LibreOffice run convert
    // everything for a format.
    Staging() : dir_("stocktake-resaved") {
        fs::create_directories(original());
        for (const Button& b : buttons()) {
            std::vector<Input> inputs = b.inputs();
            for (std::size_t i = 0; i < inputs.size(); ++i) {
                const fs::path file = original() / staged_name(b, i, is_xlsx(inputs[i].path));
                // The stream is a temporary that closes at the end of this statement, so the file
                // is complete before any converter reads it.
                std::ofstream(file, std::ios::binary) << inputs[i].bytes;
            }
        }
    }

    // Converts every staged input for `w`; false when the program is not installed.
    bool convert(const Writer& w) {
        // The outcome is remembered for each writer, a missing program included. Five buttons ask
        // for the same writer, but the conversion runs only once.
        if (auto done = converted_.find(w.name); done != converted_.end()) return done->second;
        if (!program_installed(w.program)) return converted_[w.name] = false;
        const fs::path out = dir_.path() / w.name;
        fs::create_directories(out);
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(original())) files.push_back(e.path());
        // A directory is listed in no fixed order; sorting gives the same command line on every
        // run.
        std::sort(files.begin(), files.end());
        if (std::string(w.program) == "soffice") {
            // A profile inside the temporary folder keeps this run apart from the user's own
            // LibreOffice settings and from an instance that may be open.
            std::string command = "soffice -env:UserInstallation=file://" + (dir_.path() / "lo-profile").string() +
                                  " --headless --convert-to " + (w.xlsx ? "xlsx:'Calc MS Excel 2007 XML'" : "xls:'MS Excel 97'") +
                                  " --outdir " + quoted(out);
            for (const fs::path& f : files) command += " " + quoted(f);
            run_command(command + " >/dev/null 2>&1");
        } else {
            // ssconvert is started once per file, with the output name spelled out. Dropping the
            // old extension cannot make two names clash, as each index is used once per button.
            for (const fs::path& f : files)
                run_command("ssconvert -T " + std::string(w.xlsx ? "Gnumeric_Excel:xlsx2" : "Gnumeric_Excel:excel_biff8") + " " +
                            quoted(f) + " " + quoted(out / f.stem().concat(w.xlsx ? ".xlsx" : ".xls")) + " >/dev/null 2>&1");
        }
        // True says that the program was run, not that each file came out; the test checks for
        // each converted file itself.
        return converted_[w.name] = true;
    }

    fs::path original() const { return dir_.path() / "original"; }
    // Must name the files as convert() leaves them. The extension follows the writer and not the
    // original, so a staged button4-1.xlsx is found as button4-1.xls in an .xls writer's folder.
    fs::path converted(const Writer& w, const Button& b, std::size_t i) const {
        return dir_.path() / w.name / (std::string(b.name) + "-" + std::to_string(i) + (w.xlsx ? ".xlsx" : ".xls"));
    }
    static std::string staged_name(const Button& b, std::size_t i, bool xlsx) {
        return std::string(b.name) + "-" + std::to_string(i) + (xlsx ? ".xlsx" : ".xls");
    }

private:
    TempFolder dir_;
    std::map<std::string, bool> converted_;
};

// Created when the first test asks for it and shared by all of them, so the staged files and the
// record of conversions outlive a single test.
Staging& staging() {
    static Staging s;
    return s;
}

// Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string.
std::string bytes_of(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a run leaves: the operator's messages, then each output as the texts of its cells, row by
// row (a workbook) or its lines (the item-code file).
// A print table's item codes (column D from row 3) that are not texts are kept apart.
struct Ending {
    std::vector<std::string> events;
    std::vector<std::string> outputs;
    std::vector<std::string> codes_not_texts;
};

// Runs the button in a fresh workspace, so nothing carries over between the two runs that are
// compared. `input_bytes` must be as long as the button's inputs and in the same order.
Ending run_button(const Button& b, const std::vector<std::string>& input_bytes) {
    TempWorkspace w;
    const std::vector<Input> inputs = b.inputs();
    // The re-saved bytes go under the original path even when their format differs, so .xls
    // content can stand under the name 电子货架表.xlsx.
    for (std::size_t i = 0; i < inputs.size(); ++i) w.put(inputs[i].path, input_bytes[i]);
    for (const std::string& a : b.answers) w.op().add_answer(a);
    // Both runs get the same time, so times written into titles or messages cannot make them
    // differ.
    b.run(w.env_at(kNow));
    Ending run{trace(w.op()), {}};
    for (const std::string& path : b.outputs) {
        if (!w.fs().file_exists(path)) {
            // A missing output becomes an entry of its own, so the comparison shows it and the
            // other outputs are still collected.
            run.outputs.push_back("missing " + path);
            continue;
        }
        if (path.ends_with(".txt")) {
            run.outputs.push_back(path + "\n" + w.fs().read_bytes(path));
            continue;
        }
        const sheet::Workbook book = workbook_io::read(w.fs().read_bytes(path));
        // Only the print tables have to hold their codes as texts, and they are known by their
        // file name. Rows 1 and 2 are the title and the header.
        if (path.find("打印表") != std::string::npos)
            for (int r = 3; r <= book.sheet(1).last_row(); ++r)
                if (const sheet::Value& code = book.sheet(1).value(r, 4); !code.is_empty() && !code.is_text())
                    run.codes_not_texts.push_back(sheet::text_of(code));
        for (int k = 1; k <= book.sheet_count(); ++k) {
            const sheet::Sheet& s = book.sheet(k);
            std::string cells = path + " " + s.name() + "\n";
            for (int r = 1; r <= s.last_row(); ++r) {
                // The tab after each cell keeps columns apart, so a value that moved to the next
                // column shows as a difference. Whether a cell was a number or a text is not
                // recorded, which is why the codes are checked separately above.
                for (int c = 1; c <= s.last_col(); ++c) cells += sheet::text_of(s.value(r, c)) + "\t";
                cells += "\n";
            }
            run.outputs.push_back(cells);
        }
    }
    return run;
}

std::vector<std::string> original_bytes(const Button& b) {
    std::vector<std::string> bytes;
    for (const Input& in : b.inputs()) bytes.push_back(in.bytes);
    return bytes;
}

struct Case {
    const char* button;
    Writer writer;
};

// Five buttons times four writers make 20 cases.
std::vector<Case> cases() {
    std::vector<Case> all;
    for (const Button& b : buttons())
        for (const Writer& w : kWriters) all.push_back({b.name, w});
    return all;
}

class Resaved : public ::testing::TestWithParam<Case> {};

TEST_P(Resaved, EndsAsTheRunOnTheOriginal) {
    // The name comes from the same list through cases(), so the lookup finds its button.
    const Button& b = *button_named(GetParam().button);
    const Writer& w = GetParam().writer;
    // The second check is made only when the conversion could not run. If it returns false, the
    // test goes on and fails at the first absent file.
    if (!staging().convert(w) && checker_missing(w.program)) GTEST_SKIP() << w.program << " is not installed";
    const std::vector<std::string> original = original_bytes(b);
    std::vector<std::string> resaved;
    for (std::size_t i = 0; i < original.size(); ++i) {
        const fs::path file = staging().converted(w, b, i);
        ASSERT_TRUE(fs::exists(file)) << w.program << " did not write " << file;
        resaved.push_back(bytes_of(file));
    }
    const Ending expected = run_button(b, original);
    // Without this check, two runs that stopped with the same error would compare as equal and
    // pass.
    EXPECT_THAT(expected.events, ::testing::Not(::testing::Contains(::testing::HasSubstr("[错误]"))));
    const Ending got = run_button(b, resaved);
    EXPECT_EQ(got.events, expected.events);
    EXPECT_EQ(got.outputs, expected.outputs);
    // Every output holds the 13-digit code that the exports hold as a number, in full.
    for (const std::string& output : got.outputs) EXPECT_THAT(output, ::testing::HasSubstr("6901234567892"));
    EXPECT_THAT(got.codes_not_texts, ::testing::IsEmpty());
    EXPECT_THAT(expected.codes_not_texts, ::testing::IsEmpty());
}

// Gives names such as button4_GnumericXls.
INSTANTIATE_TEST_SUITE_P(Buttons, Resaved, ::testing::ValuesIn(cases()), [](const auto& info) {
    return std::string(info.param.button) + "_" + info.param.writer.name;
});

}  // namespace
