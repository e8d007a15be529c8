#pragma once
// A workspace on a temporary drive D: for button 6: difference processing sheets and an electronic
// shelf table built in code and saved through the codecs, the scripted operator, and the table read
// back.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "outside/sheet/workbook.h"
#include "steps/common/message_lines.h"
#include "steps/selfcheck/selfcheck.h"
#include "tests/steps/common/sheet_rows.h"
#include "tests/steps/common/temp_workspace.h"

namespace selfcheck_test {

// The rows, the sample store and its workspace of tests/steps/common.
using namespace step_test;

inline const std::string kCurrent = kRoot + "\\系统导出\\差异处理单.xls";
inline const std::string kPrevious = kRoot + "\\系统导出\\上次差异处理单.xls";
inline const std::string kShelfTable = kRoot + "\\处理结果\\电子货架表.xlsx";
inline const std::string kOutput = kRoot + "\\处理结果\\4、盘点结束店铺自查提供打印表.xls";

// A difference processing sheet as the back office exports it: 行号 类别名称 货号 品名 系统库存 盘点数量
// 盈亏数量 盈亏金额(进价) 差异原因, then the rows given from row 2 (a row may run past column I).
inline sheet::Workbook difference_sheet(const std::vector<Row>& rows) {
    return step_test::export_of("差异处理单", {"行号", "类别名称", "货号", "品名", "系统库存", "盘点数量", "盈亏数量", "盈亏金额(进价)", "差异原因"},
                                rows);
}

// One difference row: its code, name, profit/loss quantity and amount; the rest made up.
inline Row diff(double line, Value code, std::string name, Value quantity, Value amount = N(1.5)) {
    return {N(line), T("饮料"), std::move(code), T(std::move(name)), N(10), N(10), std::move(quantity), std::move(amount), E};
}

class Workspace : public step_test::TempWorkspace {
public:
    void run() { steps::盘点结束店铺自查处理(env_at(kNow)); }

    void put_shelf_table(const sheet::Workbook& book) const { put_xlsx(kShelfTable, book); }
    sheet::Workbook output() const { return read_xls(kOutput); }
};

using steps::message_lines;

inline std::vector<std::string> events(const steps::ScriptedOperator& op) { return step_test::trace(op); }

}  // namespace selfcheck_test
