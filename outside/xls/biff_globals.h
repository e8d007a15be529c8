#pragma once
// The workbook globals substream of a BIFF5/7/8 stream: what the sheets need to be read.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "outside/sheet/style.h"
#include "outside/sheet/value.h"
#include "outside/sheet/palette.h"

namespace xls {
using sheet::default_palette, sheet::kIcvFontAuto, sheet::kIcvForeground, sheet::Palette;

enum class BiffVersion { Biff5, Biff8 };  // BIFF7 reads as BIFF5

struct FontRecord {
    sheet::Font font;
    unsigned icv = kIcvFontAuto;
};

struct XfRecord {
    unsigned font = 0, format = 0;
    unsigned halign = 0, valign = 2;
    bool wrap = false;
    unsigned border_style[4] = {};  // left, right, top, bottom
    unsigned border_icv[4] = {};
    unsigned fill_pattern = 0, fill_icv = kIcvForeground;
};

struct BoundSheet {
    std::string name;
    std::uint32_t offset = 0;
    bool worksheet = true;
};

// A built-in name: 0x06 Print_Area or 0x07 Print_Titles, with its parsed formula.
struct BuiltinName {
    unsigned code = 0;
    unsigned itab = 0;  // 1-based BOUNDSHEET index, 0 for a workbook-level name
    std::string rgce;
};

struct Globals {
    BiffVersion version = BiffVersion::Biff8;
    int code_page = 1252;
    bool date1904 = false;
    std::vector<FontRecord> fonts;  // in record order: index 4 is skipped by font_at
    std::map<unsigned, std::string> formats;
    std::vector<XfRecord> xfs;
    Palette palette = default_palette();
    std::vector<BoundSheet> sheets;
    std::vector<sheet::Value> shared_strings;  // texts, each shared by the cells that show it
    std::vector<unsigned> extern_sheets;  // EXTERNSHEET: XTI index -> first sheet (0-based)
    std::vector<BuiltinName> names;

    // FontIndex [MS-XLS 2.5.129]: there is no font 4.
    const FontRecord* font_at(unsigned index) const;
    std::string number_format(unsigned index) const;
};

// Reads from the globals' BOF to their EOF. Throws ReadError.
Globals read_globals(std::string_view stream);

// The text of a string record field, in either version.
std::string read_text(class Cursor&, const Globals&, bool short_length);

}  // namespace xls
