#pragma once
// The finishing of button 6: the eleven columns the staff need, numbered rows, the print-table
// layout, the save and the print question.
#include "outside/sheet/workbook.h"
#include "steps/common/step_env.h"

namespace steps::selfcheck {

// The amount (I) over the system stock (F), I:J removed, the headers of the self-check table and
// the numbers 1..n in A. Columns beyond the table move left with the rest.
void shape_final_columns(sheet::Sheet&);

// Shapes, lays out, saves under 处理结果\4、盘点结束店铺自查提供打印表.xls and asks whether to print.
// True when the operator answered No and was handed the open table. Failures are thrown.
bool 生成自查打印表(const StepEnv& env, sheet::Workbook& workbook, sheet::Sheet& self_check);

}  // namespace steps::selfcheck
