#pragma once
// xlrd as an independent reader: its dump of a file (tools/xlrd_dump.py), parsed, and compared
// with a workbook of the model.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "outside/sheet/workbook.h"

namespace xls_test {

struct XlrdStyle {
    std::string font;
    double size = 0;
    bool bold = false, italic = false;
    std::string font_rgb, fill_rgb, format;  // "-" for automatic / none
    int halign = 0, valign = 0;
    bool wrap = false;
    std::string borders;  // "left,right,top,bottom" line styles
};

struct XlrdSheet {
    std::string name;
    std::map<std::pair<int, int>, sheet::Value> cells;
    std::map<std::pair<int, int>, XlrdStyle> styles;
    std::vector<sheet::CellRange> merges;
    std::map<int, std::pair<int, bool>> columns;           // coldx, hidden
    std::map<int, std::tuple<int, bool, bool>> rows;       // twips, custom, hidden
};

struct XlrdDump {
    std::string error;  // xlrd refused the file
    std::vector<XlrdSheet> sheets;
};

XlrdDump parse_xlrd_dump(const std::string& text);
XlrdDump xlrd_dump(const std::filesystem::path&, bool formatting);

// Same sheets and values (no more, no fewer); with formatting, the same fonts, fills, number
// formats, alignment, borders, merges, widths and chosen heights.
void expect_matches_xlrd(const sheet::Workbook&, const XlrdDump&, bool formatting);

std::string hex_rgb(const std::optional<sheet::Rgb>&);

}  // namespace xls_test
