#pragma once
// A workspace on a temporary drive D: for buttons 4 and 5: the two stocktake reports, the
// electronic shelf table and the pre-count total built in code and saved through the codecs, the
// scripted operator and printer, and the outputs read back.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "outside/sheet/workbook.h"
#include "steps/recheck/recheck.h"
#include "tests/steps/common/sheet_rows.h"
#include "tests/steps/common/temp_workspace.h"

namespace recheck_test {

// The rows, the sample store and its workspace of tests/steps/common.
using namespace step_test;

inline const std::string kResults = kRoot + "\\处理结果\\";
inline const std::string kCountReport = kRoot + "\\系统导出\\盘点报表-盘点差异.xls";
inline const std::string kRecountReport = kRoot + "\\系统导出\\盘点报表-复盘差异.xls";
inline const std::string kShelfTable = kResults + "电子货架表.xlsx";
inline const std::string kTotal = kResults + "预盘单仓库总和\\预盘单仓库总和.xls";
inline const std::string kTable4 = kResults + "1、店铺初盘-复查打印表.xls";
inline const std::string kCodes = kResults + "2、复盘单导入做单货号.txt";
inline const std::string kTable5 = kResults + "3、店铺复盘后与初盘有差异-异常打印表.xls";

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
    return step_test::export_of(
        "盘点差异", {"序号", "仓库", "类别", "条码", "货号", "品名", "规格", "账面数量", "实盘数量", "盈亏数量", "盈亏金额", "单价"},
        rows);
}

// The re-count difference report, columns A to I: 序号, 类别, 货号, 品名, 规格, 账面数量, 初盘数量,
// 复盘数量, 差异数量.
inline Row recount_row(Value line, Value code, std::string name, double difference) {
    return {std::move(line), T("饮料"), std::move(code), T(std::move(name)), T("瓶"), N(10), N(12), N(10 + difference),
            N(difference)};
}
inline sheet::Workbook recount_report(const std::vector<Row>& rows) {
    return step_test::export_of("复盘差异", {"序号", "类别", "货号", "品名", "规格", "账面数量", "初盘数量", "复盘数量", "差异数量"},
                                rows);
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
    return step_test::export_of(sheet_name, {"行号", "货号", "品名", "规格", "单位", "初盘数量"}, rows);
}

class Workspace : public step_test::TempWorkspace {
public:
    void button4() { steps::盘点报表盘点差异处理(env_at(kNow)); }
    void button5() { steps::复盘差异处理(env_at(kNow)); }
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
