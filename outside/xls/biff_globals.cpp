#include "outside/xls/biff_globals.h"

#include "outside/xls/biff_ids.h"
#include "outside/xls/biff_records.h"
#include "outside/xls/biff_strings.h"
#include "outside/xls/byte_cursor.h"
#include "outside/xls/xf_layout.h"
#include "outside/sheet/number_formats.h"

namespace xls {
using sheet::builtin_number_format, sheet::kPaletteSize;

const FontRecord* Globals::font_at(unsigned index) const {
    if (index >= 4) {
        if (index == 4) return nullptr;
        --index;
    }
    return index < fonts.size() ? &fonts[index] : nullptr;
}

std::string Globals::number_format(unsigned index) const {
    if (auto it = formats.find(index); it != formats.end()) return it->second;
    if (auto f = builtin_number_format(index)) return std::string(*f);
    return "General";
}

std::string read_text(Cursor& c, const Globals& g, bool short_length) {
    auto len = short_length ? LengthField::Byte : LengthField::Word;
    return g.version == BiffVersion::Biff8 ? read_unicode_string(c, len) : read_byte_string(c, len, g.code_page);
}

namespace {

sheet::Underline underline_of(unsigned uls) {
    switch (uls) {
    case 0x01: return sheet::Underline::Single;
    case 0x02: return sheet::Underline::Double;
    case 0x21: return sheet::Underline::SingleAccounting;
    case 0x22: return sheet::Underline::DoubleAccounting;
    default: return sheet::Underline::None;
    }
}

// FONT [MS-XLS 2.4.122]; BIFF5 has the same layout with an 8-bit name.
FontRecord read_font(Cursor c, const Globals& g) {
    FontRecord f;
    f.font.size = c.u16() / 20.0;
    unsigned grbit = c.u16();
    f.icv = c.u16();
    unsigned weight = c.u16();
    c.skip(2);  // superscript/subscript
    f.font.underline = underline_of(c.u8());
    c.skip(3);  // family, charset, reserved
    f.font.bold = weight >= 600;
    f.font.italic = grbit & 0x02;
    f.font.name = read_text(c, g, true);
    return f;
}

// XF [MS-XLS 2.4.353] (BIFF8, 20 bytes) and the BIFF5 layout (16 bytes), as xlrd unpacks them.
XfRecord read_xf(Cursor c, BiffVersion version) {
    XfRecord x;
    x.font = c.u16();
    x.format = c.u16();
    c.skip(2);  // type, protection, parent
    const unsigned align = c.u8();
    x.halign = xf::kHAlign.get(align);
    x.wrap = xf::kWrap.get(align);
    x.valign = xf::kVAlign.get(align);
    if (version == BiffVersion::Biff8) {
        c.skip(3);  // rotation, indent and shrink, used-attribute flags
        const std::uint32_t b1 = c.u32(), b2 = c.u32(), fill = c.u16();
        x.border_style[0] = xf::kLeftStyle.get(b1);
        x.border_style[1] = xf::kRightStyle.get(b1);
        x.border_style[2] = xf::kTopStyle.get(b1);
        x.border_style[3] = xf::kBottomStyle.get(b1);
        x.border_icv[0] = xf::kLeftIcv.get(b1);
        x.border_icv[1] = xf::kRightIcv.get(b1);
        x.border_icv[2] = xf::kTopIcv.get(b2);
        x.border_icv[3] = xf::kBottomIcv.get(b2);
        x.fill_pattern = xf::kFillPattern.get(b2);
        x.fill_icv = xf::kFillForeIcv.get(fill);
    } else {
        c.skip(1);  // orientation, used-attribute flags
        std::uint32_t fill = c.u32(), borders = c.u32();
        x.fill_icv = fill & 0x7F;
        x.fill_pattern = (fill >> 16) & 0x3F;
        x.border_style[3] = (fill >> 22) & 0x07;
        x.border_icv[3] = (fill >> 25) & 0x7F;
        x.border_style[2] = borders & 0x07;
        x.border_style[0] = (borders >> 3) & 0x07;
        x.border_style[1] = (borders >> 6) & 0x07;
        x.border_icv[2] = (borders >> 9) & 0x7F;
        x.border_icv[0] = (borders >> 16) & 0x7F;
        x.border_icv[1] = (borders >> 23) & 0x7F;
    }
    return x;
}

void read_name(Cursor c, Globals& g) {
    unsigned flags = c.u16();
    c.skip(1);  // keyboard shortcut
    unsigned cch = c.u8();
    unsigned cce = c.u16();
    c.skip(2);
    BuiltinName n;
    n.itab = c.u16();
    c.skip(4);
    if (!(flags & 0x0020) || cch == 0) return;  // only built-in names matter here
    bool high = c.u8() & 0x01;
    n.code = high ? c.u16() : c.u8();
    c.skip((cch - 1) * (high ? 2 : 1));
    n.rgce = std::string(c.bytes(cce));
    if (n.code == 0x06 || n.code == 0x07) g.names.push_back(std::move(n));
}

}  // namespace

Globals read_globals(std::string_view stream) {
    Globals g;
    RecordReader reader(stream, 0);
    Record r;
    if (!reader.next(r)) fail(Fault::NotAWorkbook, "工作簿数据流为空");
    if (r.type == rec::kBofBiff2 || r.type == rec::kBofBiff3 || r.type == rec::kBofBiff4)
        fail(Fault::NotAWorkbook, "不支持 Excel 4.0 及更早的格式");
    if (r.type != rec::kBof) fail(Fault::NotAWorkbook, "工作簿数据流不以 BOF 记录开头");
    {
        Cursor c(r.data, "BOF");
        unsigned version = c.u16();
        g.version = version == 0x0600 ? BiffVersion::Biff8 : BiffVersion::Biff5;
        if (version != 0x0600 && version != 0x0500 && version != 0x0400 && version != 0)
            fail(Fault::NotAWorkbook, "不支持的 BIFF 版本");
    }
    if (g.version == BiffVersion::Biff8) g.code_page = 1200;
    bool ended = false;
    while (!ended && reader.next(r)) {
        Cursor c(r.data, "全局记录");
        switch (r.type) {
        case rec::kEof: ended = true; break;
        case rec::kFilePass: fail(Fault::PasswordProtected, "");
        case rec::kCodePage: g.code_page = c.u16(); break;
        case rec::kDateMode: g.date1904 = c.u16() == 1; break;
        case rec::kFont: g.fonts.push_back(read_font(c, g)); break;
        case rec::kFormat: {
            std::string joined = r.joined();
            Cursor f(joined, "FORMAT");
            unsigned index = f.u16();
            g.formats[index] = read_text(f, g, g.version == BiffVersion::Biff5);
            break;
        }
        case rec::kXf: g.xfs.push_back(read_xf(c, g.version)); break;
        case rec::kPalette: {
            unsigned count = c.u16();
            for (unsigned i = 0; i < count && i < kPaletteSize; ++i) {
                auto rgb = c.bytes(4);
                g.palette[i] = {std::uint8_t(rgb[0]), std::uint8_t(rgb[1]), std::uint8_t(rgb[2])};
            }
            break;
        }
        case rec::kBoundSheet: {
            BoundSheet s;
            s.offset = c.u32();
            c.skip(1);  // visibility
            s.worksheet = c.u8() == 0;
            s.name = read_text(c, g, true);
            g.sheets.push_back(std::move(s));
            break;
        }
        case rec::kSst: g.shared_strings = read_shared_strings(r); break;
        case rec::kExternSheet:
            if (g.version == BiffVersion::Biff8) {
                std::string joined = r.joined();
                Cursor x(joined, "EXTERNSHEET");
                unsigned count = x.u16();
                for (unsigned i = 0; i < count && x.remaining() >= 6; ++i) {
                    x.skip(2);
                    g.extern_sheets.push_back(x.u16());
                    x.skip(2);
                }
            }
            break;
        case rec::kName:
            if (g.version == BiffVersion::Biff8) {
                std::string joined = r.joined();
                read_name(Cursor(joined, "NAME"), g);
            }
            break;
        default: break;
        }
    }
    if (!ended) damaged("全局记录没有结束 (缺少 EOF)");
    return g;
}

}  // namespace xls
