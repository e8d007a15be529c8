#pragma once
// A workspace on a temporary drive D: for button 3: count exports built in code and saved through
// the .xls codec, the scripted operator, and the step's outputs read back through the codecs.
#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <vector>

#include "outside/files/files.h"
#include "outside/sheet/error.h"
#include "outside/sheet/workbook.h"
#include "steps/common/scripted_operator.h"
#include "steps/common/step_env.h"
#include "steps/shelftable/shelftable.h"
#include "steps/shelftable/shelftable_paths.h"
#include "steps/common/message_lines.h"
#include "tests/steps/common/sheet_rows.h"
#include "tests/steps/common/temp_workspace.h"

namespace shelftable_test {

// The rows, the sample store and its workspace of tests/steps/common.
using namespace step_test;

inline const std::string kExports = kRoot + "\\系统导出\\存货盘点单\\";
inline const std::string kTemp = kRoot + "\\处理结果\\存货盘点单总和\\临时文件\\";
inline const std::string kCombined = kRoot + "\\处理结果\\存货盘点单总和\\存货盘点单总和.xls";
inline const std::string kTable = kRoot + "\\处理结果\\电子货架表.xlsx";

// A count export as the back office writes it: its header row, then the rows given from row 2.
inline sheet::Workbook count_export(const std::vector<Row>& rows) {
    return step_test::export_of("存货盘点单", {"行号", "货架", "货号", "品名", "规格", "单位", "库存数量", "盘点数量", "零售价", "备注"},
                                rows);
}

// One counted item: line number, the shelf column the back office fills, code, name and the rest.
inline Row item(double line, Value code, std::string name) {
    return {N(line), T("货架?"), std::move(code), T(std::move(name)), T("550ml"), T("瓶"), N(12), N(11), N(2.5), E};
}

class Workspace : public step_test::TempWorkspace {
public:
    void run() { steps::生成电子货架表(env_at(kNow)); }

    void put_export(const std::string& name, const sheet::Workbook& book) const { put_xls(kExports + name, book); }

    sheet::Workbook table() const { return read_xlsx(kTable); }
    sheet::Workbook combined() const { return read_xls(kCombined); }
    sheet::Workbook shelf_file(const std::string& name) const { return read_xls(kTemp + name); }
    std::vector<std::string> temp_files() const {
        std::vector<std::string> names;
        for (const auto& f : fs().list_files(kTemp)) names.push_back(f.name);
        return names;
    }
};

inline std::vector<std::string> events(const steps::ScriptedOperator& op) { return step_test::trace(op); }

using steps::message_lines;

}  // namespace shelftable_test
