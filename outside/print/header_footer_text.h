#pragma once
// The text of one header or footer section on one page: Excel's codes turned into runs of text,
// each with its font. The codes: && an ampersand; &P the page number (&P+n, &P-n offset it); &N
// the number of pages; &D and &T the date and time of printing; &A the sheet's name; &F the file's
// name; &Z its folder; &"font,style" a font and its style (常规, 加粗, 倾斜, Regular, Bold, Italic;
// "-" keeps the font); &nn the size in points; &B, &I, &U, &E, &S bold, italic, underline, double
// underline and strike-through, each switched on and off; &Krrggbb a colour. Any other code, a
// picture (&G) included, is dropped, never printed raw.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "outside/sheet/style.h"

namespace print {

struct TextRun {
    std::string text;  // may hold '\n': a section can run over several lines
    sheet::Font font;  // font.size in points, before the page's scale
    bool strike = false;
    bool operator==(const TextRun&) const = default;
};

// What the field codes stand for on one page.
struct PageFields {
    int page = 1, pages = 1;
    std::string date, time;       // as the staff's Windows writes them: "2024/3/5", "14:30"
    std::string sheet_name, file_name, folder;
};

// The runs of one section; adjacent runs of the same font are joined.
std::vector<TextRun> expand_section(std::string_view codes, const PageFields&, const sheet::Font& normal);

// The runs' text without fonts, for tests and text extraction.
std::string plain_text(const std::vector<TextRun>&);

}  // namespace print
