#pragma once
// Cell formatting: font, fill, borders, alignment, wrap and number format.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace sheet {

// An RGB colour. Excel's automation packs it as red + 256*green + 65536*blue; we keep the parts.
struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
    static constexpr Rgb from_excel(std::uint32_t c) {
        return {std::uint8_t(c & 0xFF), std::uint8_t((c >> 8) & 0xFF), std::uint8_t((c >> 16) & 0xFF)};
    }
    constexpr std::uint32_t excel() const { return r + 256u * g + 65536u * b; }
};

enum class Underline : std::uint8_t { None, Single, Double, SingleAccounting, DoubleAccounting };

struct Font {
    std::string name = "宋体";
    double size = 11;  // points; Excel stores twentieths of a point
    bool bold = false;
    bool italic = false;
    Underline underline = Underline::None;
    std::optional<Rgb> colour;  // none = automatic (black)
    bool operator==(const Font&) const = default;
};

// Line style and weight together, numbered as BIFF8 and OOXML number them.
enum class LineStyle : std::uint8_t {
    None = 0, Thin = 1, Medium = 2, Dashed = 3, Dotted = 4, Thick = 5, Double = 6, Hair = 7,
    MediumDashed = 8, DashDot = 9, MediumDashDot = 10, DashDotDot = 11, MediumDashDotDot = 12,
    SlantDashDot = 13,
};

struct Border {
    LineStyle style = LineStyle::None;
    std::optional<Rgb> colour;  // none = automatic
    bool operator==(const Border&) const = default;
};

enum class HAlign : std::uint8_t { General, Left, Center, Right, Fill, Justify, CenterAcross, Distributed };
enum class VAlign : std::uint8_t { Top, Center, Bottom, Justify, Distributed };

struct Style {
    Font font;
    std::optional<Rgb> fill;  // solid fill; none = no fill
    Border left, right, top, bottom;
    HAlign halign = HAlign::General;
    VAlign valign = VAlign::Bottom;
    bool wrap = false;
    std::string number_format = "General";
    bool operator==(const Style&) const = default;

    bool is_text_format() const { return number_format == "@"; }
};

std::size_t hash_of(const Style&);

}  // namespace sheet
