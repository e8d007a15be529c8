#pragma once
// A workspace on a temporary drive D:, with pre-count exports built in code and saved through the
// .xls codec, and the scripted operator that records what the staff would see.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "outside/files/files.h"
#include "outside/sheet/workbook.h"
#include "outside/xls/xls.h"
#include "steps/common/scripted_operator.h"
#include "steps/common/step_env.h"
#include "steps/common/workbook_file.h"

namespace precount_test {

using sheet::Value;
using Row = std::vector<Value>;

inline Value T(const char* text) { return Value(std::string(text)); }
inline Value N(double n) { return Value(n); }
inline const Value E{};

inline const std::string kRoot = "D:\\测试店 2024-03-05 盘点";
inline const std::string kFolder = kRoot + "\\系统导出\\预盘单\\";
inline const std::string kOutput = kRoot + "\\处理结果\\预盘单仓库总和\\预盘单仓库总和.xls";

// A compound file cut off after its signature: what a copy interrupted half-way leaves.
inline const std::string kTruncatedXls = std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(100, '\0');

inline files::Drives drive_d(const std::filesystem::path& dir) {
    files::Drives d;
    d.map('D', dir);
    return d;
}

// An export as the back office writes it: a header row in bold on grey, then the rows given
// (A to I and beyond), starting at row 2.
inline sheet::Workbook precount_export(const std::vector<Row>& rows) {
    sheet::Workbook book = sheet::Workbook::with_one_sheet("预盘单");
    sheet::Sheet& s = book.sheet(1);
    const char* headers[] = {"行号", "货号", "品名", "规格", "单位", "初盘数量", "复盘数量", "财务抽盘", "初复盘差异"};
    sheet::Style header;
    header.font.bold = true;
    header.fill = sheet::Rgb{192, 192, 192};
    for (int c = 1; c <= 9; ++c) {
        s.set_value(1, c, std::string(headers[c - 1]));
        s.set_style(1, c, header);
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t c = 0; c < rows[i].size(); ++c) s.set_value(int(i) + 2, int(c) + 1, rows[i][c]);
    return book;
}

// One ordinary row: line number, code, name, specification, unit and the four quantities.
inline Row item(double line, Value code, const char* name, double first, double second = 0) {
    return {N(line), std::move(code), T(name), T("500ml"), T("瓶"), N(first), N(second), N(0), N(first - second)};
}

class Store {
public:
    Store() : dir_(fresh_dir()), fs_(drive_d(dir_)) {
        context_.盘点文件夹名 = "测试店 2024-03-05 盘点";
        context_.当前门店名 = "测试店";
        context_.盘点根路径 = kRoot;
        fs_.create_folder(kRoot);
        for (const char* sub : {"\\系统导出", "\\系统导出\\预盘单", "\\系统导出\\存货盘点单", "\\处理结果",
                                "\\处理结果\\预盘单仓库总和", "\\处理结果\\存货盘点单总和"})
            fs_.create_folder(kRoot + sub);
    }
    ~Store() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    steps::StepEnv env() { return steps::StepEnv{context_, op_, fs_, steps::system_clock()}; }
    steps::StocktakeContext& context() { return context_; }
    steps::ScriptedOperator& op() { return op_; }
    const files::FileSystem& fs() const { return fs_; }

    void put_export(const std::string& name, const sheet::Workbook& book) const {
        fs_.replace_file(kFolder + name, xls::write_workbook(book));
    }
    void put_bytes(const std::string& path, const std::string& bytes) const { fs_.replace_file(path, bytes); }
    bool total_exists() const { return fs_.file_exists(kOutput); }
    sheet::Workbook read_total() const { return steps::open_workbook(fs_, kOutput); }

private:
    static std::filesystem::path fresh_dir() {
        static std::atomic<int> n{0};
        auto dir = std::filesystem::temp_directory_path() /
                   ("precount-test-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) +
                    "-" + std::to_string(n++));
        std::filesystem::create_directories(dir);
        return dir;
    }

    std::filesystem::path dir_;
    files::FileSystem fs_;
    steps::StocktakeContext context_;
    steps::ScriptedOperator op_;
};

// Events as one line each, for whole-sequence comparisons.
inline std::vector<std::string> trace(const steps::ScriptedOperator& op) {
    std::vector<std::string> lines;
    for (const steps::Event& e : op.events()) {
        switch (e.kind) {
            case steps::Event::Kind::Status: {
                const char* colour = e.colour == steps::StatusColour::Blue    ? "blue"
                                     : e.colour == steps::StatusColour::Green ? "green"
                                                                              : "red";
                lines.push_back(std::string("status ") + colour + " " + e.text);
                break;
            }
            case steps::Event::Kind::Message:
                lines.push_back("message " + std::to_string(int(e.icon)) + " [" + e.title.value_or("") + "] " +
                                e.text);
                break;
            default:
                lines.push_back("other " + e.text);
        }
    }
    return lines;
}

}  // namespace precount_test
