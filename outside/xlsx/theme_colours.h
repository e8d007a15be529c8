#pragma once
// Colours of a SpreadsheetML <color> element: rgb, indexed (the default palette or the
// workbook's own), theme (xl/theme/theme1.xml) with tint [ECMA-376 Part 1 §18.8.3, §18.8.27].
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "outside/reading/hex_colour.h"
#include "outside/sheet/style.h"

namespace xlsx {

struct ThemeColours {
    // In the order a theme attribute counts them: lt1, dk1, lt2, dk2, accent1..6, hlink, folHlink.
    std::vector<sheet::Rgb> scheme;
    std::vector<sheet::Rgb> indexed;  // the workbook's <indexedColors>, when it has them
};

ThemeColours read_theme(std::string xml);

// A colour element's value; nothing for auto, system colours and what cannot be resolved.
std::optional<sheet::Rgb> colour_of(pugi::xml_node colour, const ThemeColours& theme);

// "FFADD8E6"
std::string argb(sheet::Rgb c);

}  // namespace xlsx
