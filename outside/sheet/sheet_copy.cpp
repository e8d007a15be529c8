// Copying ranges, with or without their values, within a workbook or across workbooks.
#include <unordered_map>

#include "sheet.h"

namespace sheet {

namespace {

// Translates style ids of the source sheet into ids of the target's pool. An id means something
// only within its own pool, so across pools the style itself is interned in the target, once for
// each distinct id.
class StyleMap {
public:
    StyleMap(const Sheet& src, Sheet& dst) : src_(src), dst_(dst), same_(src.style_pool() == dst.style_pool()) {}
    StyleId operator()(StyleId id) {
        if (same_) return id;
        auto it = ids_.find(id);
        if (it == ids_.end()) it = ids_.emplace(id, dst_.styles().intern(src_.styles().get(id))).first;
        return it->second;
    }

private:
    const Sheet& src_;
    Sheet& dst_;
    bool same_;
    std::unordered_map<StyleId, StyleId> ids_;
};

void carry(const Sheet& src, const CellRange& from, Sheet& dst, int row, int col, bool with_values) {
    StyleMap map(src, dst);
    struct Piece {
        Value value;
        StyleId style;
    };
    // All of the source is read before the target is written, so the two ranges may overlap on one
    // sheet.
    std::vector<Piece> pieces;
    pieces.reserve(std::size_t(from.rows()) * from.cols());
    for (int r = from.row1; r <= from.row2; ++r)
        for (int c = from.col1; c <= from.col2; ++c)
            pieces.push_back({with_values ? src.value(r, c) : Value{}, map(src.style_id(r, c))});

    CellRange to{row, col, row + from.rows() - 1, col + from.cols() - 1};
    std::size_t i = 0;
    for (int r = to.row1; r <= to.row2; ++r)
        for (int c = to.col1; c <= to.col2; ++c, ++i) {
            // style_id() gave the resolved format, so what the source cell took from its row or
            // column becomes the target cell's own.
            dst.set_style_id(r, c, pieces[i].style);
            if (with_values) dst.set_value(r, c, std::move(pieces[i].value));
        }

    // Gathered before unmerge(), which could remove them when source and target are the same
    // sheet. Copying A1:D4 to row 10, column 5 turns the merge B2:C3 into F11:G12; one that is
    // only partly inside the range is left out.
    std::vector<CellRange> merges;
    for (const CellRange& m : src.merges())
        if (from.contains(m.row1, m.col1) && from.contains(m.row2, m.col2))
            merges.push_back({m.row1 - from.row1 + row, m.col1 - from.col1 + col, m.row2 - from.row1 + row,
                              m.col2 - from.col1 + col});
    dst.unmerge(to);
    for (const CellRange& m : merges) dst.merge(m);
}

}  // namespace

void copy_range(const Sheet& src, const CellRange& from, Sheet& dst, int row, int col) {
    carry(src, from, dst, row, col, true);
}

void paste_formats(const Sheet& src, const CellRange& from, Sheet& dst, int row, int col) {
    carry(src, from, dst, row, col, false);
}

}  // namespace sheet
