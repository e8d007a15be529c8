/*
 * Writes a pool of styles as the xl/styles.xml part and reads such a part back into a pool.
 * Writing takes two passes: the first walks the pool and gathers distinct fonts, fills, borders
 * and number formats into tables, noting each style's places in them as a CellXf; the second
 * writes the tables, whose counts are known by then, and the cell formats in pool order. Reading
 * goes the other way: the palette, then the lists, then each xf is put together from list
 * positions and interned. The name arrays at the top serve both directions.
 */
#include "styles_part.h"

#include <array>
#include <string_view>
#include <unordered_map>

#include "outside/reading/read_error.h"
#include "outside/sheet/number_formats.h"
#include "outside/reading/xml_read.h"
#include "xml_writer.h"

namespace xlsx {

using reading::load_xml, reading::is, reading::child, reading::attribute, reading::bool_attr,
    reading::number_attr, reading::integer_attr, reading::parse_hex_colour, reading::too_large;

namespace {

using sheet::Border;
using sheet::Font;
using sheet::HAlign;
using sheet::LineStyle;
using sheet::Style;
using sheet::VAlign;

constexpr std::string_view kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::size_t kMaxEntries = 65536;  // Excel keeps at most 64,000 cell formats

// Indexed by the LineStyle value when writing and cast back from the position when reading, so the
// order must stay that of the enum. The arrays below work the same way.
constexpr const char* kLineStyles[] = {"none", "thin", "medium", "dashed", "dotted", "thick", "double", "hair",
                                       "mediumDashed", "dashDot", "mediumDashDot", "dashDotDot",
                                       "mediumDashDotDot", "slantDashDot"};
constexpr const char* kHAligns[] = {"general", "left", "center", "right", "fill", "justify", "centerContinuous",
                                    "distributed"};
constexpr const char* kVAligns[] = {"top", "center", "bottom", "justify", "distributed"};
constexpr const char* kUnderlines[] = {"none", "single", "double", "singleAccounting", "doubleAccounting"};

// Takes a missing attribute, which arrives as an empty string, the same way as an unknown word:
// both give absent.
template <std::size_t N>
int index_of(const char* const (&names)[N], std::string_view v, int absent) {
    for (std::size_t i = 0; i < N; ++i)
        if (v == names[i]) return int(i);
    return absent;
}

bool has_non_ascii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return true;
    return false;
}

// Interns values of one kind by a key, keeping the order of first use.
template <class T>
class Table {
public:
    // The key has to hold everything that tells two values apart, since a known key returns the
    // first value's place and the new value is dropped. Places start at 0 and become the ids in
    // the file.
    int add(const std::string& key, const T& v) {
        auto [it, fresh] = index_.emplace(key, int(items_.size()));
        if (fresh) items_.push_back(v);
        return it->second;
    }
    const std::vector<T>& items() const { return items_; }

private:
    std::unordered_map<std::string, int> index_;
    std::vector<T> items_;
};

// The separator keeps the name and the size apart: face A1 at size 1 and face A at size 11 would
// otherwise start alike.
std::string font_key(const Font& f) {
    std::string k = f.name + '\x1f' + number_string(f.size);
    k += char('0' + f.bold) + std::string(1, char('0' + f.italic)) + char('0' + int(f.underline));
    if (f.colour) k += argb(*f.colour);
    return k;
}

std::string colour_key(const std::optional<sheet::Rgb>& c) { return c ? argb(*c) : "auto"; }

// The colour of a side without a line is left out, so styles that differ only there share one
// border. Four empty sides give A|A|A|A|.
std::string border_key(const Style& s) {
    std::string k;
    for (const Border* b : {&s.left, &s.right, &s.top, &s.bottom}) {
        k += char('A' + int(b->style));
        if (b->style != LineStyle::None) k += colour_key(b->colour);
        k += '|';
    }
    return k;
}

void write_colour(XmlWriter& x, const char* tag, const std::optional<sheet::Rgb>& c) {
    x.open(tag);
    if (c) x.attr("rgb", argb(*c));
    else x.attr("auto", 1);
    x.empty();
}

void write_font(XmlWriter& x, const Font& f) {
    x.open("font").body();
    if (f.bold) x.open("b").empty();
    if (f.italic) x.open("i").empty();
    if (f.underline == sheet::Underline::Single) x.open("u").empty();
    else if (f.underline != sheet::Underline::None) x.open("u").attr("val", kUnderlines[int(f.underline)]).empty();
    x.open("sz").attr("val", f.size).empty();
    if (f.colour) x.open("color").attr("rgb", argb(*f.colour)).empty();
    x.open("name").attr("val", f.name).empty();
    // GB2312 charset for Chinese face names, as Excel itself writes for 宋体.
    x.open("family").attr("val", has_non_ascii(f.name) ? 3 : 2).empty();
    if (has_non_ascii(f.name)) x.open("charset").attr("val", 134).empty();
    x.close("font");
}

void write_side(XmlWriter& x, const char* tag, const Border& b) {
    if (b.style == LineStyle::None) {
        x.open(tag).empty();
        return;
    }
    x.open(tag).attr("style", kLineStyles[int(b.style)]).body();
    write_colour(x, "color", b.colour);
    x.close(tag);
}

}  // namespace

namespace {

// A cell format's places in the tables of number formats, fonts, fills and borders.
struct CellXf {
    int format, font, fill, border;
};

void write_fills(XmlWriter& x, const Table<std::optional<sheet::Rgb>>& fills) {
    x.open("fills").attr("count", fills.items().size()).body();
    x.out() += "<fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill>";
    // The two fixed fills stand for table entries 0 and 1, which hold no colour and must not be
    // dereferenced. With one colour in use the count is 3 and the loop writes one fill.
    for (std::size_t i = 2; i < fills.items().size(); ++i) {
        // A solid fill has its colour in fgColor [ECMA-376 Part 1 §18.8.32].
        x.open("fill").body();
        x.open("patternFill").attr("patternType", "solid").body();
        x.open("fgColor").attr("rgb", argb(*fills.items()[i])).empty();
        x.open("bgColor").attr("indexed", 64).empty();
        x.close("patternFill");
        x.close("fill");
    }
    x.close("fills");
}

void write_borders(XmlWriter& x, const Table<const Style*>& borders) {
    x.open("borders").attr("count", borders.items().size()).body();
    // Entries point at styles in the pool, or at the plain style of write_styles, so both have to
    // stay in place until this is done.
    for (const Style* s : borders.items()) {
        x.open("border").body();
        write_side(x, "left", s->left);
        write_side(x, "right", s->right);
        write_side(x, "top", s->top);
        write_side(x, "bottom", s->bottom);
        x.open("diagonal").empty();
        x.close("border");
    }
    x.close("borders");
}

void write_cell_xfs(XmlWriter& x, const sheet::StylePool& pool, const std::vector<CellXf>& xfs) {
    x.open("cellXfs").attr("count", xfs.size()).body();
    for (std::size_t i = 0; i < xfs.size(); ++i) {
        // The same index reads both lists: write_styles pushed one CellXf per style, in pool
        // order. That makes a style's place in the pool its cell format number in the file.
        const Style& s = pool.all()[i];
        const CellXf& xf = xfs[i];
        x.open("xf").attr("numFmtId", xf.format).attr("fontId", xf.font).attr("fillId", xf.fill)
            .attr("borderId", xf.border).attr("xfId", 0);
        // read_styles takes the first xf as the normal style; the apply attributes mark where the
        // others leave entry 0 of a table.
        if (i != 0) {
            if (xf.format) x.attr("applyNumberFormat", 1);
            if (xf.font) x.attr("applyFont", 1);
            if (xf.fill) x.attr("applyFill", 1);
            if (xf.border) x.attr("applyBorder", 1);
        }
        bool aligned = s.halign != HAlign::General || s.valign != VAlign::Bottom || s.wrap;
        if (!aligned) {
            x.empty();
            continue;
        }
        x.attr("applyAlignment", 1).body();
        x.open("alignment");
        if (s.halign != HAlign::General) x.attr("horizontal", kHAligns[int(s.halign)]);
        if (s.valign != VAlign::Bottom) x.attr("vertical", kVAligns[int(s.valign)]);
        if (s.wrap) x.attr("wrapText", 1);
        x.empty();
        x.close("xf");
    }
    x.close("cellXfs");
}

}  // namespace

std::string write_styles(const sheet::StylePool& pool) {
    Table<Font> fonts;
    Table<std::optional<sheet::Rgb>> fills;
    Table<const Style*> borders;
    std::vector<std::pair<int, const std::string*>> custom_formats;
    std::unordered_map<std::string, int> format_ids;
    std::vector<CellXf> xfs;

    // Added before the styles so that they take places 0 and 1; the first colour in use becomes
    // fill 2.
    fills.add("none", std::nullopt);
    fills.add("gray125", std::nullopt);  // fills 0 and 1 are these two: Excel reserves them
    // Gives border 0, the one the cellStyleXfs entry refers to, four empty sides. The table keeps
    // the pointer, so plain has to live as long as borders.
    Style plain;
    borders.add(border_key(plain), &plain);
    for (const Style& s : pool.all()) {
        CellXf xf{};
        if (auto id = sheet::portable_builtin_index(s.number_format.empty() ? "General" : s.number_format)) {
            xf.format = int(*id);
        } else {
            // Custom numbers count up from 164, above the built-in ones: the first new code gets
            // 164, the next 165, and a repeated one the number it had.
            auto [it, fresh] = format_ids.emplace(s.number_format, 164 + int(custom_formats.size()));
            // The pointer to the key stays good while the map grows, as an unordered_map does not
            // move its elements on rehashing.
            if (fresh) custom_formats.push_back({it->second, &it->first});
            xf.format = it->second;
        }
        // No font is added beforehand, so the first style's font becomes font 0, which
        // cellStyleXfs names as the base.
        xf.font = fonts.add(font_key(s.font), s.font);
        xf.fill = s.fill ? fills.add(argb(*s.fill), s.fill) : 0;
        xf.border = borders.add(border_key(s), &s);
        xfs.push_back(xf);
    }

    std::string out;
    out.reserve(512 + 256 * pool.size());
    XmlWriter x(out);
    x.declaration();
    x.open("styleSheet").attr("xmlns", kMain).body();
    if (!custom_formats.empty()) {
        x.open("numFmts").attr("count", custom_formats.size()).body();
        for (auto [id, code] : custom_formats) x.open("numFmt").attr("numFmtId", id).attr("formatCode", *code).empty();
        x.close("numFmts");
    }
    x.open("fonts").attr("count", fonts.items().size()).body();
    for (const Font& f : fonts.items()) write_font(x, f);
    x.close("fonts");

    write_fills(x, fills);

    write_borders(x, borders);

    x.out() += "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>";
    write_cell_xfs(x, pool, xfs);
    x.out() += "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>";
    x.close("styleSheet");
    return out;
}

// ---- reading ----

namespace {

// A missing section comes as a null node and yields no calls. Only children with the wanted name
// count towards the limit: the 65,537th goes to too_large before f sees it.
template <class F>
void each_child(pugi::xml_node parent, const char* local, const char* what, F f) {
    std::size_t n = 0;
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element || !is(c, local)) continue;
        if (++n > kMaxEntries) too_large("xl/styles.xml", std::string(what) + "超过 65536 个");
        f(c);
    }
}

Font read_font(pugi::xml_node n, const ThemeColours& theme) {
    Font f;
    // An element without val switches the flag on; without the element it is off.
    auto flag = [&](const char* tag) {
        pugi::xml_node e = child(n, tag);
        return e && bool_attr(e, "val", true);
    };
    f.bold = flag("b");
    f.italic = flag("i");
    if (pugi::xml_node u = child(n, "u")) {
        pugi::xml_attribute v = attribute(u, "val");
        f.underline = sheet::Underline(index_of(kUnderlines, v ? v.value() : "single", 0));
    }
    if (pugi::xml_node sz = child(n, "sz")) {
        double size = number_attr(sz, "val", f.size);
        if (size >= 1 && size <= 409) f.size = size;
    }
    if (pugi::xml_node name = child(n, "name")) f.name = attribute(name, "val").value();
    if (pugi::xml_node c = child(n, "color")) {
        // Theme colour 1 (dark text) with no tint is the automatic text colour.
        bool automatic = integer_attr(c, "theme", -1) == 1 && number_attr(c, "tint", 0) == 0;
        if (!automatic) f.colour = colour_of(c, theme);
    }
    return f;
}

std::optional<sheet::Rgb> read_fill(pugi::xml_node n, const ThemeColours& theme) {
    pugi::xml_node pattern = child(n, "patternFill");
    if (!pattern || std::string_view(attribute(pattern, "patternType").value()) != "solid") return std::nullopt;
    pugi::xml_node fg = child(pattern, "fgColor");
    if (!fg) return sheet::Rgb{0, 0, 0};
    if (auto c = colour_of(fg, theme)) return c;
    return sheet::Rgb{0, 0, 0};  // automatic foreground of a solid pattern: black
}

std::array<Border, 4> read_border(pugi::xml_node n, const ThemeColours& theme) {
    std::array<Border, 4> sides;
    static constexpr const char* kSides[4][2] = {{"left", "start"}, {"right", "end"}, {"top", "top"}, {"bottom", "bottom"}};
    for (int i = 0; i < 4; ++i) {
        pugi::xml_node side = child(n, kSides[i][0]);
        // Some files name the sides start and end instead of left and right; the first name wins
        // where both are there.
        if (!side) side = child(n, kSides[i][1]);
        if (!side) continue;
        sides[i].style = LineStyle(index_of(kLineStyles, attribute(side, "style").value(), 0));
        if (sides[i].style != LineStyle::None) sides[i].colour = colour_of(child(side, "color"), theme);
    }
    return sides;
}

}  // namespace

std::vector<sheet::StyleId> read_styles(std::string xml, const ThemeColours& given_theme, sheet::StylePool& pool) {
    pugi::xml_document doc;
    load_xml(doc, xml, "xl/styles.xml");
    pugi::xml_node root = doc.document_element();

    // A copy, because a palette in the file replaces the given one for this read, and has to be in
    // place before fonts, fills and borders are read with it.
    ThemeColours theme = given_theme;
    if (pugi::xml_node custom = child(child(root, "colors"), "indexedColors")) {
        theme.indexed.clear();
        each_child(custom, "rgbColor", "颜色", [&](pugi::xml_node c) {
            // An unreadable colour still takes its slot, or the later ones would shift down by one
            // index.
            theme.indexed.push_back(parse_hex_colour(attribute(c, "rgb").value()).value_or(sheet::Rgb{}));
        });
    }

    std::unordered_map<long long, std::string> formats;
    each_child(child(root, "numFmts"), "numFmt", "数字格式", [&](pugi::xml_node f) {
        formats[integer_attr(f, "numFmtId", -1)] = attribute(f, "formatCode").value();
    });
    // Each element pushes one entry, a fill without colour included, as the xf elements refer to
    // these lists by position.
    std::vector<Font> fonts;
    each_child(child(root, "fonts"), "font", "字体", [&](pugi::xml_node f) { fonts.push_back(read_font(f, theme)); });
    std::vector<std::optional<sheet::Rgb>> fills;
    each_child(child(root, "fills"), "fill", "填充", [&](pugi::xml_node f) { fills.push_back(read_fill(f, theme)); });
    std::vector<std::array<Border, 4>> borders;
    each_child(child(root, "borders"), "border", "边框", [&](pugi::xml_node b) { borders.push_back(read_border(b, theme)); });

    std::vector<sheet::StyleId> ids;
    each_child(child(root, "cellXfs"), "xf", "单元格格式", [&](pugi::xml_node xf) {
        Style s;
        long long font = integer_attr(xf, "fontId", 0), fill = integer_attr(xf, "fillId", 0),
                  border = integer_attr(xf, "borderId", 0), format = integer_attr(xf, "numFmtId", 0);
        if (font >= 0 && std::size_t(font) < fonts.size()) s.font = fonts[std::size_t(font)];
        // Excel shows fills 0 and 1 as none and gray125 whatever they hold.
        if (fill >= 2 && std::size_t(fill) < fills.size()) s.fill = fills[std::size_t(fill)];
        if (border >= 0 && std::size_t(border) < borders.size()) {
            const auto& b = borders[std::size_t(border)];
            s.left = b[0], s.right = b[1], s.top = b[2], s.bottom = b[3];
        }
        // A code from the file goes before the built-in one of the same number. The range test
        // comes before the cast, since a negative number would turn into a large unsigned one; ids
        // known to neither end as General.
        if (auto it = formats.find(format); it != formats.end()) s.number_format = it->second;
        else if (auto code = format >= 0 && format < 1000 ? sheet::builtin_number_format(unsigned(format)) : std::nullopt)
            s.number_format = std::string(*code);
        if (s.number_format.empty()) s.number_format = "General";
        if (pugi::xml_node a = child(xf, "alignment")) {
            s.halign = HAlign(index_of(kHAligns, attribute(a, "horizontal").value(), 0));
            s.valign = VAlign(index_of(kVAligns, attribute(a, "vertical").value(), int(VAlign::Bottom)));
            s.wrap = bool_attr(a, "wrapText");
        }
        // The first xf becomes the pool's normal style. The rest are interned, and each xf adds
        // one id, so ids[n] answers to cell format n even where equal formats share a style.
        if (ids.empty()) {
            pool.set_normal(s);
            ids.push_back(sheet::kNormalStyle);
        } else {
            ids.push_back(pool.intern(s));
        }
    });
    // Callers get at least the normal style, so index 0 exists even for a part without cell
    // formats.
    if (ids.empty()) ids.push_back(sheet::kNormalStyle);
    return ids;
}

}  // namespace xlsx
