/*
 * Cuts a text into pieces by font family, measures it, and draws it through GDI. shape picks the
 * face for each character and adds up the advances; draw turns the resulting pieces into
 * ExtTextOutW calls. Faces, glyph answers and single-unit advances are cached per object, while
 * the answers about installed families are kept for the whole process. A Shaped holds plain
 * pointers into the face cache, so it may be used only while its GdiFonts lives.
 */
#include "gdi_fonts.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "font_choice.h"
#include "outside/text/wide_text.h"

namespace print {

namespace {

// Widths are taken at this size and scaled down, so rounding to whole units hardly shows: one unit
// off here is about 0.05 of a unit in a font of 100 units to the em.
constexpr int kMeasureEm = 2048;

int px(double v) { return int(std::lround(v)); }

// Whether GDI has a family of this name; the answer is kept, as fonts are not installed while
// the program prints.
bool installed(HDC dc, const std::string& family) {
    static std::mutex guard;
    static std::map<std::string, bool> known;
    const std::lock_guard lock(guard);
    if (auto it = known.find(family); it != known.end()) return it->second;
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    const std::wstring name = text::widen(family);
    // LF_FACESIZE counts the closing zero, so a longer name cannot be asked for and is remembered
    // as not installed.
    if (name.size() >= LF_FACESIZE) return known[family] = false;
    std::copy(name.begin(), name.end(), lf.lfFaceName);
    bool found = false;
    EnumFontFamiliesExW(
        dc, &lf, [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM seen) -> int {
            *reinterpret_cast<bool*>(seen) = true;
            // Zero ends the enumeration: the first match is answer enough.
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    return known[family] = found;
}

LOGFONTW logfont(const std::string& family, const sheet::Font& font, int em) {
    LOGFONTW lf{};
    lf.lfHeight = -em;  // the em, as a point size is
    lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = font.italic;
    lf.lfUnderline = font.underline != sheet::Underline::None;
    lf.lfCharSet = family == "宋体" ? GB2312_CHARSET : DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_OUTLINE_PRECIS;
    lf.lfQuality = ANTIALIASED_QUALITY;
    const std::wstring name = text::widen(family);
    // At most LF_FACESIZE - 1 units are copied, so the last one stays zero from the initialisation
    // and ends the name.
    std::copy_n(name.begin(), std::min<std::size_t>(name.size(), LF_FACESIZE - 1), lf.lfFaceName);
    return lf;
}

}  // namespace

// One family and style made twice: `handle` at the device's size for drawing, `measure` at
// kMeasureEm for widths and glyph lookups. The cached advances are already in device units. Both
// fonts are deleted by ~GdiFonts.
struct GdiFonts::Face {
    HFONT handle, measure;
    double unit;  // device units to a pixel of the measuring font
    double ascent, height;
    std::map<wchar_t, double> advances;
    std::map<wchar_t, bool> glyphs;
};

GdiFonts::GdiFonts(HDC dc, double dots_per_point) : dc_(dc), f_(dots_per_point) {}

GdiFonts::~GdiFonts() {
    for (auto& [key, face] : faces_) DeleteObject(face->handle), DeleteObject(face->measure);
}

GdiFonts::Face& GdiFonts::face(const std::string& family, const sheet::Font& font) {
    // Underlining enters the key only as on or off, as logfont knows no more, so single and double
    // underlines share a face.
    const auto key = std::make_tuple(family, font.size, font.bold, font.italic, font.underline != sheet::Underline::None);
    auto& made = faces_[key];
    if (made) return *made;
    // Whole device units to the em, as the glyphs are drawn (and as Qt sizes its fonts).
    const int em = std::max(1, px(std::max(0.5, font.size) * f_));
    LOGFONTW lf = logfont(family, font, em);
    const HFONT handle = CreateFontIndirectW(&lf);
    lf = logfont(family, font, kMeasureEm);
    const HFONT measure = CreateFontIndirectW(&lf);
    const HGDIOBJ old = SelectObject(dc_, measure);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc_, &tm);
    SelectObject(dc_, old);
    // 12 points at 600 dots per inch make an em of 100, so `unit` is 100 / 2048 and a measured
    // advance of 1024 becomes 50 device units.
    const double unit = double(em) / kMeasureEm;
    made = std::make_unique<Face>(Face{handle, measure, unit, tm.tmAscent * unit, tm.tmHeight * unit, {}, {}});
    return *made;
}

bool GdiFonts::has_glyph(Face& face, wchar_t c) {
    auto it = face.glyphs.find(c);
    if (it != face.glyphs.end()) return it->second;
    const HGDIOBJ old = SelectObject(dc_, face.measure);
    WORD index = 0;
    // With this flag a missing character gives 0xFFFF; without it the font's default glyph would
    // pass for a real one.
    const bool has = GetGlyphIndicesW(dc_, &c, 1, &index, GGI_MARK_NONEXISTING_GLYPHS) == 1 && index != 0xFFFF;
    SelectObject(dc_, old);
    return face.glyphs[c] = has;
}

double GdiFonts::advance(Face& face, const wchar_t* units, int count) {
    // Only single units are cached: the map's key is one wchar_t, and many surrogate pairs share
    // the same first unit.
    if (count == 1)
        if (auto it = face.advances.find(*units); it != face.advances.end()) return it->second;
    const HGDIOBJ old = SelectObject(dc_, face.measure);
    SIZE size{};
    GetTextExtentPoint32W(dc_, units, count, &size);
    SelectObject(dc_, old);
    const double a = size.cx * face.unit;
    if (count == 1) face.advances[*units] = a;
    return a;
}

GdiFonts::Shaped GdiFonts::shape(const sheet::Font& font, std::string_view text) {
    // Once set, even to an empty name, the optional keeps the search from running again.
    if (!cjk_) cjk_ = first_installed_cjk_family([&](const std::string& f) { return installed(dc_, f); });
    auto known = families_.find(font.name);
    if (known == families_.end())
        known = families_.emplace(font.name, font_families(font.name, [&](const std::string& f) { return installed(dc_, f); }, *cjk_))
                    .first;
    std::vector<Face*> faces;
    for (const std::string& family : known->second) faces.push_back(&face(family, font));
    Shaped out;
    out.ascent = faces.front()->ascent;
    out.height = faces.front()->height;
    const std::wstring w = text::widen(text);
    for (std::size_t i = 0; i < w.size();) {
        // A character beyond the BMP takes the last family, with its advance at its first unit.
        const int units = IS_HIGH_SURROGATE(w[i]) && i + 1 < w.size() && IS_LOW_SURROGATE(w[i + 1]) ? 2 : 1;
        // The last family takes whatever the earlier ones lack, without being asked for a glyph
        // itself.
        Face* chosen = faces.back();
        if (units == 1)
            for (Face* f : faces)
                if (f == faces.back() || has_glyph(*f, w[i])) {
                    chosen = f;
                    break;
                }
        // A piece ends only where the face changes: "A1中B", with a first family that lacks 中,
        // becomes "A1", "中" and "B".
        if (out.pieces.empty() || out.pieces.back().face != chosen) out.pieces.push_back({chosen, {}, {}});
        Piece& piece = out.pieces.back();
        const double a = advance(*chosen, &w[i], units);
        piece.text.append(w, i, std::size_t(units));
        piece.advances.push_back(a);
        // ExtTextOutW reads one distance for each UTF-16 unit, so the second half of a pair needs
        // its own entry.
        if (units == 2) piece.advances.push_back(0);
        out.width += a;
        i += std::size_t(units);
    }
    return out;
}

void GdiFonts::draw(const Shaped& shaped, double x, double y, const RECT& clip) {
    double at = x;
    for (const Piece& piece : shaped.pieces) {
        std::vector<INT> dx;
        const int start = px(at);
        // Rounds positions, not advances, so errors do not add up: three advances of 10.4 from 0
        // give steps of 10, 11 and 10, ending at 31 where rounding each would end at 30. `at` runs
        // on into the next piece.
        for (double a : piece.advances) dx.push_back(px(at + a) - px(at)), at += a;
        const HGDIOBJ old = SelectObject(dc_, piece.face->handle);
        // y is the baseline only under TA_BASELINE, which paint_page sets on the DC along with the
        // transparent background.
        ExtTextOutW(dc_, start, px(y), ETO_CLIPPED, &clip, piece.text.c_str(), UINT(piece.text.size()), dx.data());
        SelectObject(dc_, old);
    }
}

}  // namespace print
