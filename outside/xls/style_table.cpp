/*
 * Collects the fonts, number formats, colours and cell styles in use, gives them their BIFF8
 * indexes and writes the matching records. The constructor enters what the Normal style needs;
 * after that add() registers everything a new style refers to. write() gets the indexes again
 * through the same lookups, so by then each lookup must find an existing entry, and styles have to
 * be added before it runs. Fonts and XFs go out in the order they were added, since their position
 * is what their index refers to.
 */
#include "outside/xls/style_table.h"

#include <algorithm>
#include <cmath>

#include "outside/sheet/number_formats.h"
#include "outside/text/unicode.h"
#include "outside/xls/biff_ids.h"
#include "outside/xls/biff_write.h"
#include "outside/xls/xf_layout.h"

namespace xls {
using sheet::kFirstCustomFormat, sheet::kIcvBackground, sheet::kIcvFontAuto, sheet::kIcvForeground, sheet::kPaletteSize,
    sheet::portable_builtin_index;

namespace {
constexpr std::size_t kMaxFonts = 510;   // [MS-XLS 2.4.122]
constexpr std::size_t kMaxXfs = 4030;    // what Excel 97-2003 keeps (POI's limit)

unsigned underline_code(sheet::Underline u) {
    switch (u) {
    case sheet::Underline::Single: return 0x01;
    case sheet::Underline::Double: return 0x02;
    case sheet::Underline::SingleAccounting: return 0x21;
    case sheet::Underline::DoubleAccounting: return 0x22;
    default: return 0;
    }
}
}  // namespace

// Zero can mark a style without an XF in xf_, because cell XFs start at 15.
StyleTable::StyleTable(const sheet::StylePool& pool) : pool_(pool), xf_(pool.size(), 0) {
    // Fonts 0-3: the Normal font and its bold, italic and bold italic forms.
    sheet::Font normal = pool.get(sheet::kNormalStyle).font;
    // These four are pushed without a duplicate check, to hold their places. If Normal is itself
    // bold and upright, fonts 0 and 1 are equal and font_index() returns the first.
    fonts_.push_back(normal);
    for (auto [bold, italic] : {std::pair{true, false}, {false, true}, {true, true}}) {
        sheet::Font f = normal;
        f.bold = bold;
        f.italic = italic;
        fonts_.push_back(f);
    }
    const sheet::Style& style = pool.get(sheet::kNormalStyle);
    // register_colours() covers only fill and borders, so the font's colour is entered separately.
    if (normal.colour) palette_.index_of(*normal.colour);
    register_colours(style);
    format_index(style.number_format);
}

// Equal fonts share one record. Positions from 4 on are reported one higher, so the 509 fonts
// allowed end at index 509.
unsigned StyleTable::font_index(const sheet::Font& f) {
    auto it = std::find(fonts_.begin(), fonts_.end(), f);
    std::size_t i = std::size_t(it - fonts_.begin());
    if (it == fonts_.end()) {
        if (fonts_.size() >= kMaxFonts - 1)
            cannot_write(sheet::error_number::kTooLarge, "字体种类超过 .xls 的上限");
        fonts_.push_back(f);
        if (f.colour) palette_.index_of(*f.colour);
    }
    return unsigned(i < 4 ? i : i + 1);  // there is no font 4 [MS-XLS 2.5.129]
}

// A code with a built-in index gets no FORMAT record. The others are numbered by the map's size
// before insertion: the first gets 164, the next 165, and a repeat keeps its number.
unsigned StyleTable::format_index(const std::string& code) {
    if (auto builtin = portable_builtin_index(code)) return *builtin;
    auto [it, inserted] = formats_.try_emplace(code, kFirstCustomFormat + unsigned(formats_.size()));
    if (inserted && text::utf16_length(code) > 255) cannot_write(sheet::error_number::kWriteFailed, "数字格式过长");
    return it->second;
}

std::uint16_t StyleTable::add(sheet::StyleId id) {
    // The 16 fixed XFs and at most 4014 added ones make up the 4030.
    if (cell_xfs_.size() + 16 >= kMaxXfs) cannot_write(sheet::error_number::kTooLarge, "单元格格式种类超过 .xls 的上限");
    const sheet::Style& s = pool_.get(id);
    // The returned indexes are dropped: these calls are here to register, because write() emits
    // FONT and FORMAT before the XFs that refer to them.
    font_index(s.font);
    format_index(s.number_format);
    register_colours(s);
    cell_xfs_.push_back(id);
    // Covers a style whose id lies past the pool size seen by the constructor.
    if (id >= xf_.size()) xf_.resize(id + 1, 0);
    // Counted after the push, so the first added style gets XF 16, its place in write().
    return xf_[id] = std::uint16_t(15 + cell_xfs_.size());
}

// A border without a line is skipped, as in write_xf(), so its colour takes no palette entry.
void StyleTable::register_colours(const sheet::Style& s) {
    if (s.fill) palette_.index_of(*s.fill);
    for (const auto* b : {&s.left, &s.right, &s.top, &s.bottom})
        if (b->style != sheet::LineStyle::None && b->colour) palette_.index_of(*b->colour);
}

// XF [MS-XLS 2.4.353]. The cell XF of each of our styles sets all six fAtr* bits (0xFC): every
// attribute group is its own, none is taken from the style XF.
void StyleTable::write_xf(ByteWriter& w, const sheet::Style& s, bool style_xf, unsigned attributes) {
    RecordScope r(w, rec::kXf);
    w.u16(font_index(s.font));
    w.u16(format_index(s.number_format));
    w.u16(style_xf ? 0xFFF5 : 0x0001);  // style: locked, fStyle, parent 0xFFF; cell: locked, parent 0
    w.u8(xf::kHAlign.put(unsigned(s.halign)) | xf::kWrap.put(s.wrap) | xf::kVAlign.put(unsigned(s.valign)));
    w.u8(0);
    w.u8(0);
    w.u8(attributes);
    auto line = [](const sheet::Border& b) { return unsigned(b.style); };
    auto icv = [&](const sheet::Border& b) -> std::uint32_t {
        if (b.style == sheet::LineStyle::None) return 0;
        return b.colour ? palette_.index_of(*b.colour) : kIcvForeground;
    };
    w.u32(xf::kLeftStyle.put(line(s.left)) | xf::kRightStyle.put(line(s.right)) | xf::kTopStyle.put(line(s.top)) |
          xf::kBottomStyle.put(line(s.bottom)) | xf::kLeftIcv.put(icv(s.left)) | xf::kRightIcv.put(icv(s.right)));
    const std::uint32_t fill_pattern = s.fill ? 1 : 0;  // solid
    w.u32(xf::kTopIcv.put(icv(s.top)) | xf::kBottomIcv.put(icv(s.bottom)) | xf::kFillPattern.put(fill_pattern));
    // In a solid fill the pattern's foreground is the colour that shows, so the fill goes there
    // and the background keeps its default.
    const unsigned fore = s.fill ? palette_.index_of(*s.fill) : kIcvForeground;
    w.u16(xf::kFillForeIcv.put(fore) | xf::kFillBackIcv.put(kIcvBackground));
}

void StyleTable::write(ByteWriter& w) {
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        const sheet::Font& f = fonts_[i];
        RecordScope r(w, rec::kFont);
        // Font heights are in twentieths of a point: 10.5 becomes 210.
        w.u16(unsigned(std::lround(f.size * 20)));
        w.u16((f.bold ? 0x01 : 0) | (f.italic ? 0x02 : 0));  // bit 0 as xlwt sets it, which xlrd reads
        w.u16(f.colour ? palette_.index_of(*f.colour) : kIcvFontAuto);
        w.u16(f.bold ? 700 : 400);
        w.u16(0);
        w.u8(underline_code(f.underline));
        w.u8(0);
        bool ascii = std::all_of(f.name.begin(), f.name.end(), [](char c) { return std::uint8_t(c) < 0x80; });
        w.u8(ascii ? 0 : 134);  // GB2312 charset for Chinese face names (宋体)
        w.u8(0);
        write_unicode_string(w, f.name.substr(0, 31 * 3), StringLength::Byte);
    }
    // The map runs in order of code, not of number, so each record has to carry its index.
    for (const auto& [code, index] : formats_) {
        RecordScope r(w, rec::kFormat);
        w.u16(index);
        write_unicode_string(w, code, StringLength::Word);
    }
    const sheet::Style& normal = pool_.get(sheet::kNormalStyle);
    // The order fixes the indexes: this is XF 0, the loop makes 1-14, the cell XF after it is 15,
    // and added styles follow from 16.
    write_xf(w, normal, true, 0x00);
    for (int i = 1; i < 15; ++i) write_xf(w, normal, true, 0xF4);  // all groups but the font ignored
    write_xf(w, normal, false, 0x00);
    for (sheet::StyleId id : cell_xfs_) write_xf(w, pool_.get(id), false, 0xFC);
    // STYLE: the built-in Normal style on XF 0.
    w.u16(rec::kStyle);
    w.u16(4);
    // The top bit marks a built-in style and the low bits name XF 0. Of the next two bytes, 0 is
    // the Normal style and 0xFF fills the outline level, which Normal does not use.
    w.u16(0x8000);
    w.u8(0);
    w.u8(0xFF);
    if (palette_.changed()) {
        RecordScope r(w, rec::kPalette);
        w.u16(kPaletteSize);
        for (const auto& c : palette_.palette()) {
            w.u8(c.r);
            w.u8(c.g);
            w.u8(c.b);
            w.u8(0);
        }
    }
}

}  // namespace xls
