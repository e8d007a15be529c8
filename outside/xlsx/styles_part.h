#pragma once
// xl/styles.xml [ECMA-376 Part 1 §18.8]: the workbook's cell formats.
#include <string>
#include <vector>

#include "outside/sheet/style_pool.h"
#include "theme_colours.h"

namespace xlsx {

// One cellXfs entry per style of the pool, in the pool's order, so that a cell's StyleId is
// its s attribute; style 0 (Normal) is cellXfs[0].
std::string write_styles(const sheet::StylePool& pool);

// Interns every cellXfs entry into the pool and returns, for each xf index, its StyleId;
// cellXfs[0] becomes the pool's Normal style.
std::vector<sheet::StyleId> read_styles(std::string xml, const ThemeColours& theme, sheet::StylePool& pool);

}  // namespace xlsx
