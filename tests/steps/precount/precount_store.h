#pragma once
// A workspace on a temporary drive D:, with pre-count exports built in code and saved through the
// .xls codec, and the scripted operator that records what the staff would see.
#include <string>
#include <vector>

#include "outside/files/files.h"
#include "outside/sheet/workbook.h"
#include "outside/xls/xls.h"
#include "steps/common/scripted_operator.h"
#include "steps/common/step_env.h"
#include "steps/common/workbook_file.h"
#include "tests/steps/common/sheet_rows.h"
#include "tests/steps/common/temp_workspace.h"

namespace precount_test {

using step_test::E;
using step_test::N;
using step_test::Row;
using step_test::T;
using step_test::Value;

inline const std::string kRoot = "D:\\测试店 2024-03-05 盘点";
inline const std::string kFolder = kRoot + "\\系统导出\\预盘单\\";
inline const std::string kOutput = kRoot + "\\处理结果\\预盘单仓库总和\\预盘单仓库总和.xls";

// A compound file cut off after its signature: what a copy interrupted half-way leaves.
inline const std::string kTruncatedXls = std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(100, '\0');

// An export as the back office writes it: a header row in bold on grey, then the rows given
// (A to I and beyond), starting at row 2.
inline sheet::Workbook precount_export(const std::vector<Row>& rows) {
    sheet::Style header;
    header.font.bold = true;
    header.fill = sheet::Rgb{192, 192, 192};
    return step_test::export_of("预盘单", {"行号", "货号", "品名", "规格", "单位", "初盘数量", "复盘数量", "财务抽盘", "初复盘差异"},
                                rows, header);
}

// One ordinary row: line number, code, name, specification, unit and the four quantities.
inline Row item(double line, Value code, const char* name, double first, double second = 0) {
    return {N(line), std::move(code), T(name), T("500ml"), T("瓶"), N(first), N(second), N(0), N(first - second)};
}

class Store : public step_test::TempWorkspace {
public:
    Store() : TempWorkspace("测试店 2024-03-05 盘点", "测试店") {}

    void put_export(const std::string& name, const sheet::Workbook& book) const {
        put_xls(kFolder + name, book);
    }
    void put_bytes(const std::string& path, const std::string& bytes) const { put(path, bytes); }
    bool total_exists() const { return fs().file_exists(kOutput); }
    sheet::Workbook read_total() const { return steps::open_workbook(fs(), kOutput); }
};

using step_test::trace;

}  // namespace precount_test
