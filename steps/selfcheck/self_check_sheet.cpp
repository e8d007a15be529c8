#include "self_check_sheet.h"

#include "data_block.h"
#include "item_maps.h"
#include "profit_loss_order.h"
#include "steps/common/workbook_file.h"

namespace steps::selfcheck {

void prepare_columns(sheet::Sheet& s) {
    s.insert_columns(10, 3);
    s.set_value(1, 10, sheet::Value("上次盈亏数量"));
    s.set_value(1, 11, sheet::Value("复查数量"));
    s.set_value(1, 12, sheet::Value("店铺提供原因"));
    s.insert_columns(2, 1);
    s.set_value(1, 2, sheet::Value("货架号"));
    const char* headers[] = {"行号", nullptr, "类别名称", "货号", "品名", "系统库存", "盘点数量", "盈亏数量", "盈亏金额(进价)", "差异原因"};
    for (int c = 1; c <= 10; ++c)
        if (headers[c - 1]) s.set_value(1, c, sheet::Value(headers[c - 1]));
}

void fill_and_order(const StepEnv& env, sheet::Sheet& self_check, const std::string& previous_path,
                    const std::string& shelf_table_path) {
    // Last stocktake's difference of each item, matched on 货号 (C) with 盈亏数量 (G).
    if (env.files.file_exists(previous_path)) {
        ItemCodeMap previous = map_by_item_code(open_workbook(env.files, previous_path, {3, 7}).sheet(1), 3, 7);
        fill_previous_differences(self_check, previous);
    }

    // The sort and the removal of rows without a difference report their own failures and leave the sheet as it stands.
    const int last = last_item_row(self_check);
    if (last >= 2) {
        按盈亏数量排序(env.op, self_check, last);
        删除0值行(env.op, self_check, last);
    }

    // Shelf labels (B) by 货号 (C) of the electronic shelf table. Its title row is read
    // like a data row; it only adds the entry 货号 -> 货架位置.
    if (env.files.file_exists(shelf_table_path)) {
        ItemCodeMap shelves = map_by_item_code(open_workbook(env.files, shelf_table_path, {3, 2}).sheet(1), 3, 2);
        fill_shelf_numbers(self_check, shelves);
    }
}

}  // namespace steps::selfcheck
