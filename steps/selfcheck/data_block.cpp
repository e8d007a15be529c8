/*
 * Moves the self-check rows between sheet and memory as one block, and gives item codes the
 * trimmed text form used as map key.
 */
#include "data_block.h"

namespace steps::selfcheck {

int last_item_row(const sheet::Sheet& s) { return s.last_row_in(kCode); }

sheet::Block read_data_block(const sheet::Sheet& s, int last_item_row) {
    if (last_item_row < 2) return {};
    return s.read_block({2, 1, last_item_row, kBlockColumns});
}

void write_data_block(sheet::Sheet& s, const sheet::Block& block) {
    // Block index 0 is sheet row 2, below the header.
    for (std::size_t i = 0; i < block.size(); ++i) s.set_row(int(i) + 2, 1, block[i]);
}

std::string item_code_text(const sheet::Value& v) {
    if (v.is_text()) return sheet::trim_blanks(v.text());
    return sheet::trim_blanks(sheet::text_of(v));
}

}  // namespace steps::selfcheck
