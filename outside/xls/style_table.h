#pragma once
// The formatting records of a workbook we write: FONT, FORMAT, XF, STYLE and PALETTE, built from
// the model's styles that the sheets use. XF 0-14 are style XFs and XF 15 the default cell XF
// [MS-XLS 2.1.7.20.3]; the model's Normal style is XF 0 and 15, every other style its own cell XF.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "outside/sheet/style_pool.h"
#include "outside/xls/byte_cursor.h"
#include "outside/sheet/palette.h"

namespace xls {
using sheet::PaletteBuilder;

class StyleTable {
public:
    explicit StyleTable(const sheet::StylePool&);

    // The XF index of a style, adding it on first use.
    std::uint16_t xf_of(sheet::StyleId id) {
        if (id == sheet::kInheritStyle || id == sheet::kNormalStyle) return kDefaultCellXf;
        if (id < xf_.size() && xf_[id]) return xf_[id];
        return add(id);
    }

    // FONT, FORMAT, XF, STYLE and PALETTE records, in that order.
    void write(ByteWriter&);

    static constexpr std::uint16_t kDefaultCellXf = 15;

private:
    std::uint16_t add(sheet::StyleId);
    unsigned font_index(const sheet::Font&);
    unsigned format_index(const std::string&);
    void register_colours(const sheet::Style&);
    void write_xf(ByteWriter&, const sheet::Style&, bool style_xf, unsigned attributes);

    const sheet::StylePool& pool_;
    std::vector<std::uint16_t> xf_;           // style id -> XF index, 0 = not yet
    std::vector<sheet::StyleId> cell_xfs_;    // XF 16 onwards
    std::vector<sheet::Font> fonts_;          // FONT records in order
    std::map<std::string, unsigned> formats_;  // custom formats -> index from 164
    PaletteBuilder palette_;
};

}  // namespace xls
