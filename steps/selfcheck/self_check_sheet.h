#pragma once
// The self-check sheet before its finishing: the difference processing sheet with its columns
// prepared, the previous differences, sorted, without the rows that never differed, with shelf
// numbers.
#include <string>

#include "outside/sheet/sheet.h"
#include "steps/common/step_env.h"

namespace steps::selfcheck {

// Three empty columns before J, one before B, and the headers of the working layout:
// 行号 货架号 类别名称 货号 品名 系统库存 盘点数量 盈亏数量 盈亏金额(进价) 差异原因 上次盈亏数量 复查数量 店铺提供原因.
// Columns the export had from J on now begin at N.
void prepare_columns(sheet::Sheet&);

// Last stocktake's differences (K), the order by profit/loss, the rows without a difference
// dropped, and the shelf labels (B), on a prepared sheet. The previous sheet and the shelf table are optional:
// without them K or B stay empty. A sort or removal failure is told in its own warning and the
// run goes on; any other failure (a file that cannot be read) is thrown.
void fill_and_order(const StepEnv& env, sheet::Sheet& self_check, const std::string& previous_path,
                    const std::string& shelf_table_path);

}  // namespace steps::selfcheck
