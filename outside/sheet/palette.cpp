/*
 * Turns BIFF colour indexes into RGB and, for writing, RGB colours into indexes. colour_of() reads
 * through the workbook's palette, while PaletteBuilder starts from a copy of the default one and
 * replaces untaken entries as new colours arrive. An index it has handed out stays good, because a
 * taken entry is not overwritten.
 */
#include "palette.h"

#include <limits>

namespace sheet {

namespace {
constexpr std::uint32_t kDefault[kPaletteSize] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};
constexpr Rgb rgb(std::uint32_t v) {
    return {std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
}
// Squared distance, enough for comparing. At most 3 * 255 * 255 = 195075, so int holds it.
int distance(const Rgb& a, const Rgb& b) {
    int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}
}  // namespace

const Palette& default_palette() {
    static const Palette p = [] {
        Palette out;
        for (unsigned i = 0; i < kPaletteSize; ++i) out[i] = rgb(kDefault[i]);
        return out;
    }();
    return p;
}

std::optional<Rgb> colour_of(unsigned icv, const Palette& palette) {
    if (icv < kPaletteFirst) return default_palette()[icv];  // 0-7 repeat the first eight
    if (icv < kPaletteFirst + kPaletteSize) return palette[icv - kPaletteFirst];
    return std::nullopt;
}

PaletteBuilder::PaletteBuilder() : palette_(default_palette()) {}

unsigned PaletteBuilder::index_of(const Rgb& c) {
    for (unsigned i = 0; i < kPaletteSize; ++i)
        if (palette_[i] == c && (taken_[i] || palette_[i] == default_palette()[i])) {
            // An exact match takes the entry too, or a later colour could overwrite it. Where the
            // table repeats a colour, the lower index wins.
            taken_[i] = true;
            return kPaletteFirst + i;
        }
    int best = -1, best_distance = std::numeric_limits<int>::max();
    for (unsigned i = 0; i < kPaletteSize; ++i) {
        if (taken_[i]) continue;
        // An untaken entry still holds its default, so the default table can stand for palette_
        // here.
        int d = distance(default_palette()[i], c);
        if (d < best_distance) best = int(i), best_distance = d;
    }
    if (best < 0) {  // more than 56 colours: the nearest entry will have to do
        // The first loop skipped every entry, so best_distance is still the maximum. This branch
        // overwrites nothing.
        for (unsigned i = 0; i < kPaletteSize; ++i) {
            int d = distance(palette_[i], c);
            if (d < best_distance) best = int(i), best_distance = d;
        }
        return kPaletteFirst + unsigned(best);
    }
    palette_[best] = c;
    taken_[best] = true;
    return kPaletteFirst + unsigned(best);
}

}  // namespace sheet
