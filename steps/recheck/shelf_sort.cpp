#include "shelf_sort.h"

#include <string>
#include <unordered_map>

namespace steps::recheck {

namespace {

// The spreadsheet's ascending order of kinds; empty cells are last in either direction.
int kind_rank(const sheet::Value& v) {
    switch (v.kind()) {
    case sheet::Value::Kind::Number: return 0;
    case sheet::Value::Kind::Text: return 1;
    case sheet::Value::Kind::Boolean: return 2;
    case sheet::Value::Kind::Error: return 3;
    case sheet::Value::Kind::Empty: return 4;
    }
    return 4;
}

}  // namespace

void sort_by_shelf_number(sheet::Sheet& sheet, const sheet::CellRange& range, int key_col,
                          const collation::ChineseOrder& order) {
    // One collation key per distinct text: a report has thousands of rows on a few hundred shelves.
    std::unordered_map<std::string, std::string> keys;
    for (int r = range.row1; r <= range.row2; ++r) {
        const sheet::Value& v = sheet.value(r, key_col);
        if (!v.is_text()) continue;
        std::string text(v.text());
        if (!keys.contains(text)) keys.emplace(text, order.key(text));
    }
    auto key_of = [&](const sheet::Value& v) -> const std::string& { return keys.find(std::string(v.text()))->second; };

    sheet.sort_rows(range, key_col, [&](const sheet::Value& a, const sheet::Value& b) {
        const int ra = kind_rank(a), rb = kind_rank(b);
        if (ra != rb) return ra < rb;
        switch (a.kind()) {
        case sheet::Value::Kind::Number: return a.number() < b.number();
        case sheet::Value::Kind::Text: return key_of(a) < key_of(b);
        case sheet::Value::Kind::Boolean: return !a.boolean() && b.boolean();
        default: return false;
        }
    });
}

}  // namespace steps::recheck
