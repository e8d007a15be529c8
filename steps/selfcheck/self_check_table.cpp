/*
 * Turns the prepared sheet into the final table: the columns are reshaped first, then the layout
 * is applied, then the book is saved and the print question asked, whose answer becomes the return
 * value.
 */
#include "self_check_table.h"

#include "data_block.h"
#include "steps/common/print_table.h"

namespace steps::selfcheck {

void shape_final_columns(sheet::Sheet& s) {
    const int last = last_item_row(s);
    // The amount at purchase price takes the place of the system stock.
    for (int r = 1; r <= last; ++r) s.set_value(r, 6, s.value(r, kAmount));
    s.delete_columns(9, 2);
    const char* headers[] = {"行号", "货架号", "类别名称", "货号", "品名", "盈亏金额(进价)", "盘点数量", "盈亏数量", "上次盈亏数量", "复查数量", "店铺提供原因"};
    for (int c = 1; c <= 11; ++c) s.set_value(1, c, sheet::Value(headers[c - 1]));
    for (int r = 2; r <= last; ++r) s.set_value(r, kRowNumber, sheet::Value(double(r - 1)));
}

bool 生成自查打印表(const StepEnv& env, sheet::Workbook& workbook, sheet::Sheet& self_check) {
    shape_final_columns(self_check);
    打印表排版(env, self_check, kSelfCheckTable, [](const sheet::Sheet& s) { return last_item_row(s); });
    return 保存并询问打印(env, workbook, self_check, kSelfCheckTable) == PrintChoice::HandedOver;
}

}  // namespace steps::selfcheck
