/*
 * Builds a stock list workbook from a fixed-seed generator and dumps a workbook's cells as
 * tab-separated text. The dump walks whatever sheets it is given, so a list split over several
 * sheets still comes out whole. Both halves assume the same nine columns, so a column added to one
 * must be added to the other.
 */
#include "stock_list.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

namespace xlsx_bench {

using namespace sheet;

Workbook stock_list(int rows) {
    static const char* const kWords[] = {"农夫", "山泉", "可口", "可乐", "康师傅", "红烧", "牛肉面", "统一", "绿茶", "蒙牛",
                                          "纯牛奶", "伊利", "酸奶", "旺旺", "雪饼", "乐事", "薯片", "奥利奥", "饼干", "德芙",
                                          "巧克力", "百岁山", "矿泉水", "王老吉", "凉茶", "青岛", "啤酒", "洽洽", "瓜子", "士力架"};
    static const char* const kUnits[] = {"瓶", "箱", "袋", "盒", "包", "罐"};
    Workbook wb = Workbook::with_one_sheet("库存");
    Sheet& s = wb.sheet(1);
    s.format_columns(2, 2, [](Style& st) { st.number_format = "@"; });
    const char* headers[] = {"序号", "货号", "品名", "规格", "单位", "数量", "单价", "金额", "货架号"};
    for (int c = 1; c <= 9; ++c) s.set_value(1, c, std::string(headers[c - 1]));
    std::uint64_t seed = 20240305;
    // The state wraps modulo 2^64 and the shift keeps its top 31 bits. An added or removed draw
    // changes the values after it.
    auto next = [&] { return (seed = seed * 6364136223846793005ULL + 1442695040888963407ULL) >> 33; };
    // Row 1 is the header, so 3 items fill rows 2 to 4.
    for (int r = 2; r <= rows + 1; ++r) {
        // The offset keeps the number at 11 digits, 13 with the prefix.
        std::string code = "69" + std::to_string(10000000000ULL + next() % 90000000000ULL);
        std::string name = std::string(kWords[next() % 30]) + kWords[next() % 30] + kWords[next() % 30] + " " +
                           std::to_string(next() % 1000) + "g";
        // The cast to int comes before the subtraction, which would wrap in unsigned arithmetic: a
        // remainder of 30 gives -70.
        double qty = double(int(next() % 500) - 100);
        double price = double(next() % 10000) / 100;
        s.set_value(r, 1, double(r - 1));
        s.set_value(r, 2, code);
        s.set_value(r, 3, name);
        s.set_value(r, 4, std::to_string(next() % 48 + 1) + "*" + std::to_string(next() % 900 + 100) + "ml");
        s.set_value(r, 5, std::string(kUnits[next() % 6]));
        s.set_value(r, 6, qty);
        s.set_value(r, 7, price);
        s.set_value(r, 8, qty * price);
        s.set_value(r, 9, std::string("A-") + std::to_string(next() % 60 + 1) + "-" + std::to_string(next() % 9 + 1));
    }
    return wb;
}

void write_stock_tsv(const Workbook& wb, const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary);
    for (int i = 1; i <= wb.sheet_count(); ++i) {
        const Sheet& s = wb.sheet(i);
        out << "sheet:" << s.name() << '\n';
        for (int r = 1; r <= s.last_row(); ++r) {
            for (int c = 1; c <= 9; ++c) {
                const Value& v = s.value(r, c);
                if (c > 1) out << '\t';
                if (is_number(v)) {
                    char buf[40];
                    // 17 significant digits let a double be read back exactly.
                    std::snprintf(buf, sizeof buf, "n:%.17g", v.number());
                    out << buf;
                } else {
                    out << text_of(v);
                }
            }
            out << '\n';
        }
    }
}

}  // namespace xlsx_bench
