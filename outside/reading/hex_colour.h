#pragma once
// Colours written as hex text, as markup gives them: "#ADD8E6", "ADD8E6" or "FFADD8E6" (the alpha
// of eight digits is ignored, as Excel ignores it).
#include <optional>
#include <string_view>

#include "outside/sheet/style.h"

namespace reading {

std::optional<sheet::Rgb> parse_hex_colour(std::string_view text);

}  // namespace reading
