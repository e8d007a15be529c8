#pragma once
// The bit fields of the XF record's packed words [MS-XLS 2.4.353], BIFF8 layout: one description
// that the reader unpacks and the writer packs with, so that the two cannot drift apart.
#include <cstdint>

namespace xls::xf {

struct BitField {
    unsigned shift, width;
    constexpr std::uint32_t mask() const { return (std::uint32_t(1) << width) - 1; }
    constexpr unsigned get(std::uint32_t word) const { return unsigned((word >> shift) & mask()); }
    constexpr std::uint32_t put(std::uint32_t value) const { return (value & mask()) << shift; }
};

// The alignment byte: alc, fWrap, alcV.
inline constexpr BitField kHAlign{0, 3}, kWrap{3, 1}, kVAlign{4, 3};
// The first border word: dgLeft, dgRight, dgTop, dgBottom, icvLeft, icvRight.
inline constexpr BitField kLeftStyle{0, 4}, kRightStyle{4, 4}, kTopStyle{8, 4}, kBottomStyle{12, 4},
    kLeftIcv{16, 7}, kRightIcv{23, 7};
// The second: icvTop, icvBottom, fls (the fill pattern).
inline constexpr BitField kTopIcv{0, 7}, kBottomIcv{7, 7}, kFillPattern{26, 6};
// The fill colours: icvFore, icvBack.
inline constexpr BitField kFillForeIcv{0, 7}, kFillBackIcv{7, 7};

}  // namespace xls::xf
