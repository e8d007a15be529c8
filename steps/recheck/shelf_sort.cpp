#include "shelf_sort.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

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
    // Each distinct text ranked once by its collation key: a report has thousands of rows on a
    // few hundred shelves, and the sort compares ranks.
    std::vector<std::string> texts;
    texts.reserve(std::size_t(range.rows()));  // views into them stay valid
    std::unordered_map<std::string_view, int> rank;
    for (int r = range.row1; r <= range.row2; ++r) {
        const sheet::Value& v = sheet.value(r, key_col);
        if (!v.is_text() || rank.contains(v.text())) continue;
        texts.emplace_back(v.text());
        rank.emplace(texts.back(), 0);
    }
    std::vector<std::pair<std::string, std::string_view>> keyed;
    keyed.reserve(texts.size());
    for (const std::string& t : texts) keyed.emplace_back(order.key(t), t);
    std::sort(keyed.begin(), keyed.end());
    for (std::size_t i = 0; i < keyed.size(); ++i)
        rank[keyed[i].second] = i > 0 && keyed[i].first == keyed[i - 1].first ? rank[keyed[i - 1].second] : int(i);
    auto rank_of = [&](const sheet::Value& v) { return rank.find(v.text())->second; };

    sheet.sort_rows(range, key_col, [&](const sheet::Value& a, const sheet::Value& b) {
        const int ra = kind_rank(a), rb = kind_rank(b);
        if (ra != rb) return ra < rb;
        switch (a.kind()) {
        case sheet::Value::Kind::Number: return a.number() < b.number();
        case sheet::Value::Kind::Text: return rank_of(a) < rank_of(b);
        case sheet::Value::Kind::Boolean: return !a.boolean() && b.boolean();
        default: return false;
        }
    });
}

}  // namespace steps::recheck
