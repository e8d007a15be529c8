/*
 * Turns the formula bytes of print names into areas, and an area back into bytes. An unknown token
 * ends the walk and keeps the areas found so far.
 */
#include "outside/xls/page_names.h"

#include "outside/xls/byte_cursor.h"

namespace xls {

std::vector<Area3d> areas_of(std::string_view rgce) {
    std::vector<Area3d> out;
    Cursor c(rgce, "名称公式");
    while (!c.at_end()) {
        unsigned ptg = c.u8();
        switch (ptg) {
        case 0x3B: case 0x5B: case 0x7B: {  // PtgArea3d
            Area3d a;
            a.ixti = c.u16();
            a.row1 = c.u16();
            a.row2 = c.u16();
            // The mask keeps the column number and drops the flag bits above it.
            a.col1 = c.u16() & 0x00FF;
            a.col2 = c.u16() & 0x00FF;
            out.push_back(a);
            break;
        }
        // Only the length is skipped, so the loop goes on into the enclosed tokens.
        case 0x29: case 0x49: case 0x69: c.skip(2); break;  // PtgMemFunc: cce, then the areas
        case 0x10: case 0x15: break;                          // PtgUnion, PtgParen
        default: return out;
        }
    }
    return out;
}

std::string area_formula(const Area3d& a) {
    ByteWriter w;
    w.u8(0x3B);
    w.u16(a.ixti);
    w.u16(a.row1);
    w.u16(a.row2);
    w.u16(a.col1);
    w.u16(a.col2);
    return std::move(w.buffer());
}

}  // namespace xls
