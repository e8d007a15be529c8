#pragma once
// The fonts of one GDI painting, chosen as the Qt painter chooses them (font_choice.h): a text in
// a font is cut into pieces, each in the first of the font's families that has glyphs for it, as
// Qt falls back from family to family. Texts are measured and placed by the fonts' outlines, as
// the Qt painter places them, not by advances hinted to the device's pixels: a font of 2048
// pixels to the em measures each character. Each font is made once per (family, size, style) at
// the painting's resolution, and deleted with this object.
#include <windows.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "outside/sheet/style.h"

namespace print {

class GdiFonts {
public:
    GdiFonts(HDC dc, double dots_per_point);
    ~GdiFonts();
    GdiFonts(const GdiFonts&) = delete;
    GdiFonts& operator=(const GdiFonts&) = delete;

    struct Face;
    struct Piece {
        const Face* face;
        std::wstring text;
        std::vector<double> advances;  // device units, one for each UTF-16 unit
    };
    // A text in a font, in pieces. The ascent and line height are the first family's, as Qt's.
    struct Shaped {
        std::vector<Piece> pieces;
        double width = 0, ascent = 0, height = 0;
    };
    Shaped shape(const sheet::Font&, std::string_view text);
    double width(const sheet::Font& f, std::string_view text) { return shape(f, text).width; }

    // Draws a shaped text with the left end of its baseline at (x, y), clipped to `clip`, each
    // character where the outlines' advances put it.
    void draw(const Shaped&, double x, double y, const RECT& clip);

private:
    Face& face(const std::string& family, const sheet::Font&);
    bool has_glyph(Face&, wchar_t);
    double advance(Face&, const wchar_t* units, int count);

    HDC dc_;
    double f_;
    std::optional<std::string> cjk_;
    std::map<std::string, std::vector<std::string>> families_;
    std::map<std::tuple<std::string, double, bool, bool, bool>, std::unique_ptr<Face>> faces_;
};

}  // namespace print
