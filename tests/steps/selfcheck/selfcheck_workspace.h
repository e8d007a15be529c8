#pragma once
// A workspace on a temporary drive D: for button 6: difference processing sheets and an electronic
// shelf table built in code and saved through the codecs, the scripted operator, and the table read
// back.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "outside/sheet/workbook.h"
#include "outside/xls/xls.h"
#include "outside/xlsx/xlsx.h"
#include "steps/common/message_lines.h"
#include "steps/selfcheck/selfcheck.h"
#include "tests/steps/common/sheet_rows.h"
#include "tests/steps/common/temp_workspace.h"

namespace selfcheck_test {

using step_test::E;
using step_test::N;
using step_test::Row;
using step_test::T;
using step_test::Value;

inline const std::string kRoot = "D:\\星河机场店 2024-03-05 盘点";
inline const std::string kCurrent = kRoot + "\\系统导出\\差异处理单.xls";
inline const std::string kPrevious = kRoot + "\\系统导出\\上次差异处理单.xls";
inline const std::string kShelfTable = kRoot + "\\处理结果\\电子货架表.xlsx";
inline const std::string kOutput = kRoot + "\\处理结果\\4、盘点结束店铺自查提供打印表.xls";
inline const steps::LocalTime kNow{2024, 3, 5, 21, 7, 45};

// A difference processing sheet as the back office exports it: 行号 类别名称 货号 品名 系统库存 盘点数量
// 盈亏数量 盈亏金额(进价) 差异原因, then the rows given from row 2 (a row may run past column I).
inline sheet::Workbook difference_sheet(const std::vector<Row>& rows) {
    sheet::Workbook book = sheet::Workbook::with_one_sheet("差异处理单");
    sheet::Sheet& s = book.sheet(1);
    const char* headers[] = {"行号", "类别名称", "货号", "品名", "系统库存", "盘点数量", "盈亏数量", "盈亏金额(进价)", "差异原因"};
    for (int c = 1; c <= 9; ++c) s.set_value(1, c, std::string(headers[c - 1]));
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t c = 0; c < rows[i].size(); ++c) s.set_value(int(i) + 2, int(c) + 1, rows[i][c]);
    return book;
}

// One difference row: its code, name, profit/loss quantity and amount; the rest made up.
inline Row diff(double line, Value code, std::string name, Value quantity, Value amount = N(1.5)) {
    return {N(line), T("饮料"), std::move(code), T(std::move(name)), N(10), N(10), std::move(quantity), std::move(amount), E};
}

// The electronic shelf table as button 3 leaves it: title row, header row, then 序号 货架位置 货号 品名.
inline sheet::Workbook shelf_table(const std::vector<std::pair<Value, std::string>>& code_shelves) {
    sheet::Workbook book = sheet::Workbook::with_one_sheet("电子货架表");
    sheet::Sheet& s = book.sheet(1);
    s.set_value(1, 1, T("星河机场店 2024-03-05 10:00 生成电子货架表"));
    const char* headers[] = {"序号", "货架位置", "货号", "品名"};
    for (int c = 1; c <= 4; ++c) s.set_value(2, c, T(headers[c - 1]));
    int r = 3;
    for (const auto& [code, shelves] : code_shelves) {
        s.set_value(r, 1, N(r - 2));
        s.set_value(r, 2, T(shelves));
        s.set_value(r, 3, code);
        ++r;
    }
    return book;
}

class Workspace : public step_test::TempWorkspace {
public:
    Workspace() : TempWorkspace("星河机场店 2024-03-05 盘点", "星河机场店") {}

    void run() { steps::盘点结束店铺自查处理(env([] { return kNow; })); }

    void put_shelf_table(const sheet::Workbook& book) const { put(kShelfTable, xlsx::write_workbook(book)); }
    sheet::Workbook output() const { return xls::read_workbook(fs().read_bytes(kOutput)); }
};

using steps::message_lines;

inline std::vector<std::string> events(const steps::ScriptedOperator& op) { return step_test::trace(op); }

}  // namespace selfcheck_test
