#pragma once
// BIFF8 colours are palette indexes [MS-XLS 2.5.161 Icv, 2.4.188 PALETTE]: 0-7 fixed, 8-63 the
// 56 entries of the workbook's palette, 0x40/0x41 the system's window colours, 0x7FFF automatic.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "style.h"

namespace sheet {

constexpr unsigned kPaletteFirst = 8, kPaletteSize = 56;
constexpr unsigned kIcvForeground = 0x40, kIcvBackground = 0x41, kIcvFontAuto = 0x7FFF;

using Palette = std::array<Rgb, kPaletteSize>;  // entries 8..63
const Palette& default_palette();

// The colour an icv names; none for the system colours and automatic.
std::optional<Rgb> colour_of(unsigned icv, const Palette&);

// The writer's palette: a colour already in the default palette keeps its entry; any other
// overwrites the nearest default entry not yet taken, as LibreOffice does, so that every
// version of Excel shows the exact colour.
class PaletteBuilder {
public:
    PaletteBuilder();
    unsigned index_of(const Rgb&);  // call for every colour before palette()
    const Palette& palette() const { return palette_; }
    bool changed() const { return palette_ != default_palette(); }

private:
    Palette palette_;
    std::array<bool, kPaletteSize> taken_{};
};

}  // namespace sheet
