#include "steps/shelftable/shelf_name.h"
#include "steps/common/xls_name.h"

#include <gtest/gtest.h>

namespace steps::shelftable {
namespace {

struct NameCase {
    const char* file;
    const char* shelf;
    const char* shelf_file;
};

// Every file name the back office is known to give, and what the shelf is called then.
const NameCase kNames[] = {
    {"存货盘点单（A01）.xls", "A01", "存货盘点单A01货架.xls"},
    {"存货盘点单（ A01 ）.xls", "A01", "存货盘点单A01货架.xls"},
    {"A01.xls", "A01", "存货盘点单A01货架.xls"},
    {"存货盘点单.xls", "未知货架", "存货盘点单未知货架货架.xls"},
    {"存货盘点单(A01).xls", "(A01)", "存货盘点单(A01)货架.xls"},        // ASCII parentheses stay
    {"A01.XLS", "A01.XLS", "存货盘点单A01.XLS货架.xls"},                // only ".xls" is removed
    {" A01 .xls", " A01 ", "存货盘点单 A01 货架.xls"},                  // no trimming without 存货盘点单
    {".xls", "未知货架", "存货盘点单未知货架货架.xls"},
    {"存货盘点单（B03）存货盘点单.xls.xls", "B03", "存货盘点单B03货架.xls"},  // every occurrence goes
    {"（   ）存货盘点单.xls", "未知货架", "存货盘点单未知货架货架.xls"},
};

TEST(ShelfName, FromTheExportFileName) {
    for (const auto& c : kNames) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(shelf_name(c.file), c.shelf);
        EXPECT_EQ(shelf_file_name(shelf_name(c.file)), c.shelf_file);
        EXPECT_EQ(shelf_label(shelf_name(c.file)), std::string(c.shelf) + "货架");
    }
}

TEST(ShelfName, ExportsAreNamesEndingInXlsInAnyCase) {
    for (const char* yes : {"A01.xls", "A01.XLS", "A01.Xls", ".xls", "存货盘点单（A01）.xls"}) EXPECT_TRUE(is_xls_name(yes)) << yes;
    for (const char* no : {"A01.xlsx", "A01.xls.bak", "xls", "A01.csv", "A01.xl"}) EXPECT_FALSE(is_xls_name(no)) << no;
}

}  // namespace
}  // namespace steps::shelftable
