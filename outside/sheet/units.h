#pragma once
// Column widths: the model keeps Excel's ColumnWidth (characters of the Normal font's widest
// digit); the file's <col width> adds 5 pixels of padding and is truncated to 1/256
// [ECMA-376 Part 1 §18.3.1.13; MS-OI29500 2.1.598]. We use the 7-pixel digit of an 11-point
// Normal font, as Excel does for its default width 8.43 (= 64 pixels).
#include <cmath>

namespace sheet {

constexpr double kDigitPixels = 7;
constexpr double kPaddingPixels = 5;

inline double file_width(double characters) {
    if (characters <= 0) return 0;
    return std::trunc((characters * kDigitPixels + kPaddingPixels) / kDigitPixels * 256) / 256;
}

// Back to characters, to the hundredth Excel shows.
inline double character_width(double file) {
    if (file <= 0) return 0;
    double chars = (file * kDigitPixels - kPaddingPixels) / kDigitPixels;
    if (chars < 0) chars = 0;
    return std::round(chars * 100) / 100;
}

// SpreadsheetML 2003 and HTML give widths in points: 96 pixels to 72 points.
inline double characters_from_points(double points) {
    double pixels = points * 96 / 72;
    double chars = (pixels - kPaddingPixels) / kDigitPixels;
    return chars < 0 ? 0 : std::round(chars * 100) / 100;
}

}  // namespace sheetx
