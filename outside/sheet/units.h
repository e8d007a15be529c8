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

// A column's width on screen and paper, in whole pixels at 96 dpi, as Excel draws it: the file's
// width in 1/256 characters plus half a digit, times the digit width, truncated
// [ECMA-376 Part 1 §18.3.1.13]. 8.43 characters are 64 pixels, 5 are 40, 12.3 are 91.
inline double column_pixels(double characters) {
    if (characters <= 0) return 0;
    double units = std::trunc(file_width(characters) * 256);
    return std::trunc((units + std::trunc(128 / kDigitPixels)) / 256 * kDigitPixels);
}

constexpr double kPointsPerPixel = 72.0 / 96.0;

inline double column_points(double characters) { return column_pixels(characters) * kPointsPerPixel; }

// The height of one line of text at a font size, in points: 13.5 for the 11-point default font,
// Excel's standard row height, and in proportion for other sizes.
inline double line_points(double font_size) { return font_size * 13.5 / 11.0; }

// SpreadsheetML 2003 and HTML give widths in points: 96 pixels to 72 points.
inline double characters_from_points(double points) {
    double pixels = points * 96 / 72;
    double chars = (pixels - kPaddingPixels) / kDigitPixels;
    return chars < 0 ? 0 : std::round(chars * 100) / 100;
}

}  // namespace sheetx
