/*
 * Resolves the colour elements of a workbook to plain RGB and formats RGB as ARGB hex. read_theme
 * turns the theme part into a list that a theme attribute can index, and colour_of looks colours
 * up in that list, in the workbook's own indexed colours or in the default palette. Colours found
 * there then pass through apply_tint.
 */
#include "theme_colours.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "outside/sheet/palette.h"
#include "outside/reading/xml_read.h"

namespace xlsx {

using reading::parse_hex_colour, reading::is, reading::child, reading::attribute,
    reading::bool_attr, reading::number_attr, reading::integer_attr, reading::find_descendant;

namespace {

// Excel's tint: lighten or darken the colour's luminance in HLS [ECMA-376 §18.8.19 tint].
sheet::Rgb apply_tint(sheet::Rgb c, double tint) {
    // Returns early so that an untinted colour keeps its exact bytes.
    if (tint == 0) return c;
    double r = c.r / 255.0, g = c.g / 255.0, b = c.b / 255.0;
    double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    double l = (mx + mn) / 2, h = 0, s = 0;
    if (mx != mn) {
        double d = mx - mn;
        s = l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
        // Hue counts in sixths of the circle from red; the added 6 keeps it from going negative
        // when blue exceeds green.
        if (mx == r) h = (g - b) / d + (g < b ? 6 : 0);
        else if (mx == g) h = (b - r) / d + 2;
        else h = (r - g) / d + 4;
        h /= 6;
    }
    // A negative tint scales luminance towards 0, a positive one moves it towards 1. White with
    // tint -0.5 gets 0.5, byte 128; black with tint 0.4 gets 0.4, byte 102.
    l = tint < 0 ? l * (1 + tint) : l * (1 - tint) + tint;
    auto hue = [](double p, double q, double t) {
        if (t < 0) t += 1;
        if (t > 1) t -= 1;
        if (t < 1.0 / 6) return p + (q - p) * 6 * t;
        if (t < 0.5) return q;
        if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
        return p;
    };
    // Greys have no hue, so the three channels simply take the luminance.
    if (s == 0) {
        r = g = b = l;
    } else {
        double q = l < 0.5 ? l * (1 + s) : l + s - l * s, p = 2 * l - q;
        r = hue(p, q, h + 1.0 / 3);
        g = hue(p, q, h);
        b = hue(p, q, h - 1.0 / 3);
    }
    auto byte = [](double v) { return std::uint8_t(std::clamp(std::lround(v * 255), 0L, 255L)); };
    return {byte(r), byte(g), byte(b)};
}

}  // namespace

std::string argb(sheet::Rgb c) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string s = "FF";
    for (std::uint8_t v : {c.r, c.g, c.b}) {
        s += kHex[v >> 4];
        s += kHex[v & 0xF];
    }
    return s;
}

// The XML is parsed in place, so the document points into this function's own copy of the text.
ThemeColours read_theme(std::string xml) {
    ThemeColours theme;
    pugi::xml_document doc;
    if (!doc.load_buffer_inplace(xml.data(), xml.size())) return theme;  // a theme is optional
    pugi::xml_node scheme = find_descendant(doc, "clrScheme");
    if (!scheme) return theme;
    static constexpr const char* kOrder[] = {"lt1", "dk1", "lt2", "dk2", "accent1", "accent2", "accent3",
                                             "accent4", "accent5", "accent6", "hlink", "folHlink"};
    for (const char* name : kOrder) {
        // A missing or unreadable slot still adds an entry, or later colours would move to a wrong
        // index: accent1 has to stay at 4.
        sheet::Rgb c{};
        if (pugi::xml_node slot = child(scheme, name)) {
            pugi::xml_node value = slot.first_child();
            // For a system colour val holds a name, not hex digits; lastClr holds the RGB last
            // used for it.
            const char* hex = is(value, "sysClr") ? attribute(value, "lastClr").value() : attribute(value, "val").value();
            if (auto rgb = parse_hex_colour(hex)) c = *rgb;
        }
        theme.scheme.push_back(c);
    }
    return theme;
}

// The first attribute present decides, in the order rgb, indexed, theme. One that is present but
// cannot be resolved gives nothing; the next kind is not tried.
std::optional<sheet::Rgb> colour_of(pugi::xml_node colour, const ThemeColours& theme) {
    if (!colour || bool_attr(colour, "auto")) return std::nullopt;
    double tint = number_attr(colour, "tint", 0);
    if (pugi::xml_attribute rgb = attribute(colour, "rgb")) {
        auto c = parse_hex_colour(rgb.value());
        return c ? std::optional(apply_tint(*c, tint)) : std::nullopt;
    }
    if (pugi::xml_attribute idx = attribute(colour, "indexed")) {
        long long i = integer_attr(colour, "indexed", -1);
        // The workbook's own palette comes first; an index beyond its end falls through to the
        // default one.
        if (i >= 0 && std::size_t(i) < theme.indexed.size()) return apply_tint(theme.indexed[std::size_t(i)], tint);
        // The default indexed colours are BIFF's palette [ECMA-376 Part 1 §18.8.27]; 64 and 65
        // are the system's foreground and background.
        if (i >= 0 && i < 64)
            if (auto c = sheet::colour_of(unsigned(i), sheet::default_palette())) return apply_tint(*c, tint);
        return std::nullopt;
    }
    if (attribute(colour, "theme")) {
        long long i = integer_attr(colour, "theme", -1);
        if (i >= 0 && std::size_t(i) < theme.scheme.size()) return apply_tint(theme.scheme[std::size_t(i)], tint);
        // Without a theme part, the Office defaults of the two text colours.
        if (i == 0) return apply_tint({255, 255, 255}, tint);
        if (i == 1) return apply_tint({0, 0, 0}, tint);
    }
    return std::nullopt;
}

}  // namespace xlsx
