#pragma once
// A workspace on a temporary drive D: for buttons 4 and 5: the two stocktake reports, the
// electronic shelf table and the pre-count total built in code and saved through the codecs, the
// scripted operator and printer, and the outputs read back.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "outside/sheet/workbook.h"
#include "outside/xls/xls.h"
#include "outside/xlsx/xlsx.h"
#include "steps/recheck/recheck.h"
#include "tests/steps/common/sheet_rows.h"
#include "tests/steps/common/temp_workspace.h"

namespace recheck_test {

using step_test::E;
using step_test::N;
using step_test::Row;
using step_test::T;
using step_test::Value;

inline const std::string kRoot = "D:\\星河机场店 2024-03-05 盘点";
inline const std::string kResults = kRoot + "\\处理结果\\";
inline const std::string kCountReport = kRoot + "\\系统导出\\盘点报表-盘点差异.xls";
inline const std::string kRecountReport = kRoot + "\\系统导出\\盘点报表-复盘差异.xls";
inline const std::string kShelfTable = kResults + "电子货架表.xlsx";
inline const std::string kTotal = kResults + "预盘单仓库总和\\预盘单仓库总和.xls";
inline const std::string kTable4 = kResults + "1、店铺初盘-复查打印表.xls";
inline const std::string kCodes = kResults + "2、复盘单导入做单货号.txt";
inline const std::string kTable5 = kResults + "3、店铺复盘后与初盘有差异-异常打印表.xls";
inline const steps::LocalTime kNow{2024, 3, 5, 21, 7, 45};

inline sheet::Workbook book_of(const std::vector<const char*>& headers, const std::vector<Row>& rows,
                               const std::string& sheet_name = "Sheet1") {
    sheet::Workbook book = sheet::Workbook::with_one_sheet(sheet_name);
    sheet::Sheet& s = book.sheet(1);
    for (std::size_t c = 0; c < headers.size(); ++c) s.set_value(1, int(c) + 1, std::string(headers[c]));
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t c = 0; c < rows[i].size(); ++c) s.set_value(int(i) + 2, int(c) + 1, rows[i][c]);
    return book;
}

// The count-difference report, columns A to L: 序号, 仓库 (discarded), 类别, 条码 (removed), 货号,
// 品名, 规格, 账面数量, 实盘数量, 盈亏数量, 盈亏金额 and 单价 (both removed).
inline Row count_row(double line, Value code, std::string name, double difference) {
    return {N(line), T("总仓"), T("饮料"), T("690000"), std::move(code), T(std::move(name)), T("瓶"),
            N(10),   N(10 + difference), N(difference), N(difference * 2.5), N(2.5)};
}
// The report's two closing rows: values in export columns I and J only.
inline std::vector<Row> closing_rows() {
    return {{E, E, E, E, E, E, E, E, N(100), N(-3)}, {E, E, E, E, E, E, E, E, T("制表人：王五"), E}};
}
inline sheet::Workbook count_report(std::vector<Row> rows, bool closing = true) {
    if (closing)
        for (Row& r : closing_rows()) rows.push_back(std::move(r));
    return book_of({"序号", "仓库", "类别", "条码", "货号", "品名", "规格", "账面数量", "实盘数量", "盈亏数量", "盈亏金额", "单价"},
                   rows, "盘点差异");
}

// The re-count difference report, columns A to I: 序号, 类别, 货号, 品名, 规格, 账面数量, 初盘数量,
// 复盘数量, 差异数量.
inline Row recount_row(Value line, Value code, std::string name, double difference) {
    return {std::move(line), T("饮料"), std::move(code), T(std::move(name)), T("瓶"), N(10), N(12), N(10 + difference),
            N(difference)};
}
inline sheet::Workbook recount_report(const std::vector<Row>& rows) {
    return book_of({"序号", "类别", "货号", "品名", "规格", "账面数量", "初盘数量", "复盘数量", "差异数量"}, rows, "复盘差异");
}

// The electronic shelf table as button 3 writes it: a title row, the header row, then 序号,
// 货架位置 and 货号 (as text) from row 3, on a sheet of the given name.
struct Shelf {
    const char* shelf;
    const char* code;
};
inline sheet::Workbook shelf_table(const std::vector<Shelf>& shelves, const std::string& sheet_name = "Sheet1") {
    sheet::Workbook book = sheet::Workbook::with_one_sheet(sheet_name);
    sheet::Sheet& s = book.sheet(1);
    s.set_value(1, 1, "星河机场店 2024-03-05 20:00 生成电子货架表");
    s.merge({1, 1, 1, 10});
    const char* headers[] = {"序号", "货架位置", "货号", "品名"};
    for (int c = 1; c <= 4; ++c) s.set_value(2, c, headers[c - 1]);
    for (std::size_t i = 0; i < shelves.size(); ++i) {
        const int r = int(i) + 3;
        s.set_value(r, 1, double(i + 1));
        s.set_value(r, 2, shelves[i].shelf);
        s.set_value(r, 3, shelves[i].code);
        s.set_value(r, 4, "商品");
    }
    return book;
}

// The pre-count total: 行号, 货号 (text), 品名, 规格, 单位, 初盘数量 on "Sheet1".
struct Stock {
    const char* code;
    Value quantity;
};
inline sheet::Workbook precount_total(const std::vector<Stock>& stock, const std::string& sheet_name = "Sheet1") {
    std::vector<Row> rows;
    for (std::size_t i = 0; i < stock.size(); ++i)
        rows.push_back({N(double(i + 1)), T(stock[i].code), T("商品"), T("瓶"), T("个"), stock[i].quantity});
    return book_of({"行号", "货号", "品名", "规格", "单位", "初盘数量"}, rows, sheet_name);
}

class Workspace : public step_test::TempWorkspace {
public:
    Workspace() : TempWorkspace("星河机场店 2024-03-05 盘点", "星河机场店") {}

    void button4() { steps::盘点报表盘点差异处理(env([] { return kNow; })); }
    void button5() { steps::复盘差异处理(env([] { return kNow; })); }

    void put_xlsx(const std::string& path, const sheet::Workbook& book) const { put(path, xlsx::write_workbook(book)); }
    sheet::Workbook read_xls(const std::string& path) const { return xls::read_workbook(fs().read_bytes(path)); }
};

// Column c of rows first..last, as text ("" for an empty cell).
inline std::vector<std::string> column_texts(const sheet::Sheet& s, int c, int first, int last) {
    std::vector<std::string> out;
    for (int r = first; r <= last; ++r) out.push_back(sheet::text_of(s.value(r, c)));
    return out;
}

inline std::vector<std::string> events(const steps::ScriptedOperator& op) {
    std::vector<std::string> lines;
    for (const auto& e : op.events()) {
        using K = steps::Event::Kind;
        if (e.kind == K::Open) lines.push_back("open " + e.text);
        else if (e.kind == K::Preview) lines.push_back("preview " + e.text);
        else lines.push_back(step_test::describe(e));
    }
    return lines;
}

inline std::string error_message(const std::string& description, int number) {
    return "message 16 [错误] 发生错误：" + description + "\r\n错误代码: " + std::to_string(number);
}

}  // namespace recheck_test
