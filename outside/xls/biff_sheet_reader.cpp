/*
 * Reads one worksheet substream into a sheet of the model. Each record is offered to the cell,
 * layout and page handlers in turn until one claims it, and types unknown to all three are
 * ignored. Cells are charged to the size budget before the sheet's storage grows. The current
 * row's storage is cached between cells, so code that may move rows must drop the cache first. A
 * formula with a text result stays pending until its STRING record brings the text.
 */
#include "outside/xls/biff_sheet_reader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

#include "outside/xls/biff_ids.h"
#include "outside/xls/biff_records.h"
#include "outside/xls/biff_strings.h"
#include "outside/xls/byte_cursor.h"
#include "outside/sheet/header_footer.h"
#include "outside/sheet/units.h"

namespace xls {
using sheet::split_header_footer;

void SizeBudget::spend(std::size_t slots) {
    // Comparing before subtracting keeps the unsigned remainder from wrapping round to a huge
    // allowance. A stream of 10,000 bytes starts with 1,048,576 + 40,000 = 1,088,576 slots.
    if (slots > left_) fail(Fault::TooLarge, "工作表的行列数超出合理范围");
    left_ -= slots;
}

namespace {

constexpr unsigned kMaxBiffRows = 65536, kMaxBiffCols = 256;

// RkNumber [MS-XLS 2.5.217].
double rk_value(std::uint32_t rk) {
    // Bit 1 marks a signed integer in the upper 30 bits; otherwise those bits are the top of a
    // double whose low 34 bits are zero. Bit 0 divides by 100. So 0xC0E7 has both bits set, holds
    // 12345 and reads as 123.45.
    double d = rk & 0x02 ? double(std::int32_t(rk) >> 2) : std::bit_cast<double>(std::uint64_t(rk & 0xFFFFFFFC) << 32);
    return rk & 0x01 ? d / 100 : d;
}

// The listed codes are cast unchanged, so ErrorCode must keep the file's numeric values. For any
// other code both callers substitute NA.
std::optional<sheet::ErrorCode> error_code(unsigned code) {
    switch (code) {
    case 0x00: case 0x07: case 0x0F: case 0x17: case 0x1D: case 0x24: case 0x2A:
        return sheet::ErrorCode(code);
    default: return std::nullopt;
    }
}

// Holds what must last from one record to the next, so one instance serves exactly one worksheet.
// It keeps references to its arguments, which must outlive it.
class SheetReader {
public:
    SheetReader(const Globals& g, const std::vector<sheet::StyleId>& xf_styles, sheet::Sheet& s, SizeBudget& b,
                const sheet::ColumnFilter& columns)
        : g_(g), xf_styles_(xf_styles), sheet_(s), budget_(b), columns_(columns) {}

    void record(const Record& r);

private:
    // Each reads the records of its kind; false for a record of another kind.
    bool cell_record(const Record& r, Cursor& c);
    bool layout_record(const Record& r, Cursor& c);
    bool page_record(const Record& r, Cursor& c);
    // Makes room for (row, col), 0-based, within the budget; false for a cell outside .xls.
    void reserve(unsigned row, unsigned col) {
        if (row >= kMaxBiffRows || col >= kMaxBiffCols) damaged("单元格位置超出 .xls 的范围");
        std::size_t slots = 0;
        // Only growth is charged. In an empty sheet a cell at row 9, column 4 costs 10 rows plus 5
        // columns, 15 slots; column 5 of the same row then costs 1.
        if (row >= rows_) slots += row + 1 - rows_, rows_ = row + 1;
        // Doubling avoids a resize for each new row, while the maximum covers a jump: from 8
        // entries, row 100 needs 101, not 16.
        if (row >= row_width_.size()) row_width_.resize(std::max<std::size_t>(row + 1, row_width_.size() * 2), 0);
        if (col >= row_width_[row]) slots += col + 1 - row_width_[row], row_width_[row] = std::uint16_t(col + 1);
        if (slots) budget_.spend(slots);
    }
    sheet::StyleId style_of(unsigned xf) const {
        // An XF index outside the table gives the Normal style rather than an error.
        return xf < xf_styles_.size() ? xf_styles_[xf] : sheet::kNormalStyle;
    }
    // Straight into the row's storage: reserve() has checked the place.
    // Cells come row by row, left to right: the row in hand is kept until another is named.
    sheet::Cell& at(unsigned row, unsigned col) {
        // The budget comes first, so a cell that exceeds it fails before the sheet allocates
        // anything for it.
        reserve(row, col);
        if (row != cells_row_ || !cells_) {
            cells_ = &sheet_.row_for_write(int(row) + 1).cells;
            cells_row_ = row;
        }
        auto& cells = *cells_;
        // With three cells held, column 3 is appended, column 5 grows the row to six cells, and
        // column 1 returns the existing cell. The reference holds only until the row grows again.
        if (cells.size() == col) return cells.emplace_back();
        if (cells.size() < col) cells.resize(col + 1);
        return cells[col];
    }
    bool kept(unsigned col) const { return columns_.keeps(int(col) + 1); }
    void cell(unsigned row, unsigned col, unsigned xf, sheet::Value v) {
        // A column that is filtered out stops here, before at(), and so costs no budget.
        if (!kept(col)) return;
        sheet::Cell& c = at(row, col);
        c.value = std::move(v);
        c.style = style_of(xf);
    }
    void blank(unsigned row, unsigned col, unsigned xf) {
        // Only the style is written; a value already in the cell stays.
        if (kept(col)) at(row, col).style = style_of(xf);
    }
    std::string text(Cursor& c, bool short_length) { return read_text(c, g_, short_length); }

    void formula(Cursor&);
    void row(Cursor&);
    void column_info(Cursor&);
    void merged_cells(Cursor&);
    void setup(Cursor&);

    const Globals& g_;
    const std::vector<sheet::StyleId>& xf_styles_;
    sheet::Sheet& sheet_;
    SizeBudget& budget_;
    const sheet::ColumnFilter& columns_;
    sheet::RowCells* cells_ = nullptr;  // of row cells_row_; dropped when the sheet's rows move
    unsigned cells_row_ = 0;
    std::vector<std::uint16_t> row_width_;  // [row]: columns the budget has paid for; grows with the rows
    // Rows the budget has paid for, counted from the top of the sheet.
    unsigned rows_ = 0;
    std::optional<std::pair<unsigned, unsigned>> pending_string_;  // FORMULA awaiting its STRING
    double default_row_height_ = sheet::kDefaultRowHeight;
};

void SheetReader::formula(Cursor& c) {
    unsigned row = c.u16(), col = c.u16(), xf = c.u16();
    auto result = c.bytes(8);
    Cursor v(result, "FORMULA");
    // FormulaValue [MS-XLS 2.5.133]: a double unless the top two bytes are 0xFFFF.
    if (std::uint8_t(result[6]) != 0xFF || std::uint8_t(result[7]) != 0xFF) {
        cell(row, col, xf, v.f64());
        return;
    }
    // Byte 0 gives the kind of result and byte 2 its value; byte 1 is passed over.
    unsigned type = v.u8();
    v.skip(1);
    unsigned payload = v.u8();
    switch (type) {
    case 0:
        // The text arrives in a later STRING record. The empty string stored now gives the cell
        // its style and a text value even if none follows. Only a kept column becomes pending,
        // because the STRING branch writes without asking the filter.
        cell(row, col, xf, std::string());
        if (kept(col)) pending_string_ = {{row, col}};
        break;
    case 1: cell(row, col, xf, payload != 0); break;
    case 2: cell(row, col, xf, error_code(payload).value_or(sheet::ErrorCode::NA)); break;
    default: cell(row, col, xf, std::string()); break;
    }
}

// ROW [MS-XLS 2.4.221]; BIFF5 keeps the same bits in its last four bytes.
void SheetReader::row(Cursor& c) {
    cells_ = nullptr;  // rows may move
    unsigned r = c.u16();
    c.skip(2);
    // The count is one past the last column: 5 reserves columns 0 to 4.
    unsigned col_mac = std::min<unsigned>(c.u16(), kMaxBiffCols);
    // Room for the row's cells at once, rather than growing cell by cell.
    if (col_mac > 0 && r < kMaxBiffRows) {
        reserve(r, col_mac - 1);
        sheet_.row_for_write(int(r) + 1).cells.reserve(col_mac);
    }
    // Heights are in twentieths of a point, so 300 is 15 points; the top bit is not part of the
    // number.
    unsigned height = c.u16() & 0x7FFF;
    c.skip(4);
    std::uint32_t flags = c.u32();
    if (r >= kMaxBiffRows) damaged("行号超出 .xls 的范围");
    bool custom = flags & 0x40, hidden = flags & 0x20, styled = flags & 0x80;
    // Nothing here differs from a default row. Heights step by 1/20 = 0.05, so a tolerance of 0.01
    // absorbs rounding without confusing neighbouring heights.
    if (!custom && !hidden && !styled && std::abs(height / 20.0 - default_row_height_) < 0.01) return;
    reserve(r, 0);
    sheet::Row& row = sheet_.row_for_write(int(r) + 1);
    if (custom) {
        sheet_.set_row_height(int(r) + 1, height / 20.0);
    } else if (std::abs(height / 20.0 - default_row_height_) >= 0.01) {
        row.height = height / 20.0;
    }
    if (hidden) row.hidden = true;
    // Bits 16 to 27 hold the XF index: flags 0x000F0080 select XF 15.
    if (styled) row.style = style_of((flags >> 16) & 0x0FFF);
}

// COLINFO [MS-XLS 2.4.53]. LibreOffice writes a last range ending at 256, one past the last
// column: clamp it.
void SheetReader::column_info(Cursor& c) {
    unsigned first = c.u16(), last = std::min<unsigned>(c.u16(), kMaxBiffCols - 1);
    unsigned coldx = c.u16(), xf = c.u16(), flags = c.u16();
    // A range starting at 256 is empty once its end is clamped to 255.
    if (first > last) return;
    // A width counts as chosen when marked so (fUserSet) or when it is not the default width.
    double default_coldx = std::lround(sheet::file_width(sheet_.default_column_width()) * 256);
    bool chosen = (flags & 0x02) || coldx != default_coldx;
    for (unsigned col = first; col <= last; ++col) {
        sheet::Column& column = sheet_.column_for_write(int(col) + 1);
        if (chosen) column.width = sheet::character_width(coldx / 256.0);
        column.hidden = flags & 0x01;
        // A Normal style is not written, so a style set by an earlier overlapping range survives,
        // whereas the hidden flag is overwritten.
        if (sheet::StyleId id = style_of(xf); id != sheet::kNormalStyle) column.style = id;
    }
}

void SheetReader::merged_cells(Cursor& c) {
    unsigned count = c.u16();
    // A count larger than the data holds ends at the last complete range of four 16-bit numbers.
    for (unsigned i = 0; i < count && c.remaining() >= 8; ++i) {
        unsigned r1 = c.u16(), r2 = c.u16(), c1 = c.u16(), c2 = c.u16();
        // A reversed or out-of-range merge is dropped on its own, without rejecting the sheet.
        if (r1 > r2 || c1 > c2 || r2 >= kMaxBiffRows || c2 >= kMaxBiffCols) continue;
        sheet_.merge({int(r1) + 1, int(c1) + 1, int(r2) + 1, int(c2) + 1});
    }
}

// SETUP [MS-XLS 2.4.257]. With fNoPls set, paper, scale and orientation are not valid.
void SheetReader::setup(Cursor& c) {
    auto& ps = sheet_.page_setup();
    unsigned paper = c.u16(), scale = c.u16();
    c.skip(2);
    unsigned fit_wide = c.u16(), fit_tall = c.u16(), flags = c.u16();
    // The fit counts are stored whatever the flags say; whether fitting is on comes from WSBOOL.
    ps.fit_wide = int(fit_wide);
    ps.fit_tall = int(fit_tall);
    if (!(flags & 0x04)) {
        if (paper) ps.paper_size = int(paper);
        // A scale outside 10 to 400 leaves the zoom as it was.
        if (scale >= 10 && scale <= 400) ps.zoom = int(scale);
        if (!(flags & 0x40)) ps.orientation = flags & 0x02 ? sheet::Orientation::Portrait : sheet::Orientation::Landscape;
    }
    // The two margins need 20 bytes: 4 skipped and two 8-byte doubles. A shorter record keeps the
    // existing margins.
    if (c.remaining() >= 20) {
        c.skip(4);
        ps.header = c.f64();
        ps.footer = c.f64();
    }
}

// Cells: numbers, RK, texts, blanks, booleans and errors, formulas and their cached strings.
bool SheetReader::cell_record(const Record& r, Cursor& c) {
    switch (r.type) {
    case rec::kNumber: {
        unsigned row = c.u16(), col = c.u16(), xf = c.u16();
        cell(row, col, xf, c.f64());
        break;
    }
    case rec::kRk: {
        unsigned row = c.u16(), col = c.u16(), xf = c.u16();
        cell(row, col, xf, rk_value(c.u32()));
        break;
    }
    case rec::kMulRk: {
        unsigned row = c.u16(), col = c.u16();
        // Row, first and last column take 6 bytes and each cell 6 more, so 24 bytes hold three
        // cells. The count comes from the length; the last column is never read.
        std::size_t n = r.data.size() >= 6 ? (r.data.size() - 6) / 6 : 0;
        for (std::size_t i = 0; i < n; ++i, ++col) {
            unsigned xf = c.u16();
            cell(row, col, xf, rk_value(c.u32()));
        }
        break;
    }
    case rec::kLabelSst: {
        unsigned row = c.u16(), col = c.u16(), xf = c.u16();
        std::uint32_t index = c.u32();
        if (index >= g_.shared_strings.size()) damaged("共享字符串索引超出范围");
        cell(row, col, xf, g_.shared_strings[index]);
        break;
    }
    case rec::kLabel:
    case rec::kRString: {
        // The text may run on into CONTINUE records, which c does not cover, so the whole record
        // is read from the joined bytes.
        std::string joined = r.joined();
        Cursor j(joined, "LABEL");
        unsigned row = j.u16(), col = j.u16(), xf = j.u16();
        cell(row, col, xf, text(j, false));
        break;
    }
    case rec::kBlank: {
        unsigned row = c.u16(), col = c.u16();
        blank(row, col, c.u16());
        break;
    }
    case rec::kMulBlank: {
        unsigned row = c.u16(), col = c.u16();
        // As for MULRK, but with 2 bytes per cell: 12 bytes hold three blanks.
        std::size_t n = r.data.size() >= 6 ? (r.data.size() - 6) / 2 : 0;
        for (std::size_t i = 0; i < n; ++i, ++col) blank(row, col, c.u16());
        break;
    }
    case rec::kBoolErr: {
        unsigned row = c.u16(), col = c.u16(), xf = c.u16();
        unsigned value = c.u8(), is_error = c.u8();
        if (is_error) cell(row, col, xf, error_code(value).value_or(sheet::ErrorCode::NA));
        else cell(row, col, xf, value != 0);
        break;
    }
    case rec::kFormula: formula(c); break;
    case rec::kString:
        // A STRING with no formula waiting for it is ignored.
        if (pending_string_) {
            auto [row, col] = *pending_string_;
            pending_string_.reset();
            std::string s;
            if (g_.version == BiffVersion::Biff8) {
                // BIFF8 text that crosses into a CONTINUE meets a new option byte there, which
                // PieceReader takes out.
                PieceReader p(r);
                s = p.unicode_string();
            } else {
                s = text(c, false);
            }
            // set_value works on the sheet directly, so the cached row is dropped before it.
            cells_ = nullptr;
            sheet_.set_value(int(row) + 1, int(col) + 1, std::move(s));
        }
        break;
    default: return false;
    }
    return true;
}

// Rows, columns, the used range and merges.
bool SheetReader::layout_record(const Record& r, Cursor& c) {
    switch (r.type) {
    case rec::kRow: row(c); break;
    case rec::kDimensions:
        // Room for every row at once. A DIMENSIONS that lies only costs budget.
        if (g_.version == BiffVersion::Biff8 && r.data.size() >= 8) {
            c.skip(4);
            // The value is one past the last 0-based row, which makes it the last 1-based row: 100
            // reserves index 99 and creates row 100.
            if (std::uint32_t last = c.u32(); last > 0 && last <= kMaxBiffRows) {
                reserve(last - 1, 0);
                cells_ = nullptr;
                sheet_.row_for_write(int(last));
            }
        }
        break;
    case rec::kColInfo: column_info(c); break;
    case rec::kDefaultRowHeight: {
        c.skip(2);
        // ROW records are compared with this, so it affects only those that come after it. Values
        // of 0 or from 8192 up are ignored.
        if (unsigned h = c.u16(); h > 0 && h < 8192) default_row_height_ = h / 20.0;
        break;
    }
    case rec::kDefColWidth: {
        // Characters of the Normal font without padding; Excel rounds the column up to a
        // multiple of 8 pixels (8 -> 64 pixels = 8.43).
        double pixels = std::ceil((c.u16() * sheet::kDigitPixels + sheet::kPaddingPixels) / 8) * 8;
        sheet_.set_default_column_width(sheet::character_width(pixels / sheet::kDigitPixels));
        break;
    }
    case rec::kMergeCells: merged_cells(c); break;
    default: return false;
    }
    return true;
}

// Headers, footers, margins, centring and the rest of the page setup.
bool SheetReader::page_record(const Record& r, Cursor& c) {
    switch (r.type) {
    case rec::kHeader:
    case rec::kFooter: {
        if (r.data.empty()) break;
        // BIFF5 stores the length in one byte, BIFF8 in two.
        auto parts = split_header_footer(text(c, g_.version == BiffVersion::Biff5));
        auto& ps = sheet_.page_setup();
        // std::tie yields references, so the assignments below write into the page setup itself.
        auto [left, center, right] = r.type == rec::kHeader
            ? std::tie(ps.header_left, ps.header_center, ps.header_right)
            : std::tie(ps.footer_left, ps.footer_center, ps.footer_right);
        left = std::move(parts.left);
        center = std::move(parts.center);
        right = std::move(parts.right);
        break;
    }
    case rec::kHCenter: sheet_.page_setup().center_horizontally = c.u16() != 0; break;
    case rec::kVCenter: sheet_.page_setup().center_vertically = c.u16() != 0; break;
    case rec::kLeftMargin: sheet_.page_setup().left = c.f64(); break;
    case rec::kRightMargin: sheet_.page_setup().right = c.f64(); break;
    case rec::kTopMargin: sheet_.page_setup().top = c.f64(); break;
    case rec::kBottomMargin: sheet_.page_setup().bottom = c.f64(); break;
    case rec::kSetup: setup(c); break;
    case rec::kWsBool: sheet_.page_setup().fit_to_page = c.u16() & 0x0100; break;
    default: return false;
    }
    return true;
}

void SheetReader::record(const Record& r) {
    Cursor c(r.data, "工作表记录");
    // ARRAY and SHRFMLA may stand between a FORMULA and its STRING. Any other record ends the
    // wait, so that a stray STRING cannot land in an old cell.
    if (pending_string_ && r.type != rec::kString && r.type != rec::kArray && r.type != rec::kShrFmla)
        pending_string_.reset();
    // A handler that returns false has read nothing from c, so the next one starts at the
    // beginning of the data.
    if (!cell_record(r, c) && !layout_record(r, c)) page_record(r, c);
}

}  // namespace

void read_sheet(std::string_view stream, std::size_t offset, const Globals& g,
                const std::vector<sheet::StyleId>& xf_styles, sheet::Sheet& s, SizeBudget& budget,
                const sheet::ColumnFilter& columns) {
    if (offset >= stream.size()) damaged("工作表位置超出数据流");
    RecordReader reader(stream, offset);
    Record r;
    if (!reader.next(r) || r.type != rec::kBof) damaged("工作表位置不是 BOF 记录");
    SheetReader sheet(g, xf_styles, s, budget, columns);
    int nested = 0;  // embedded charts have their own BOF..EOF inside the sheet
    while (reader.next(r)) {
        if (r.type == rec::kBof) {
            ++nested;
            continue;
        }
        if (r.type == rec::kEof) {
            // Only an EOF outside nested substreams ends the sheet; an inner one just closes its
            // own BOF.
            if (nested == 0) return;
            --nested;
            continue;
        }
        if (nested == 0) sheet.record(r);
    }
    damaged("工作表没有结束 (缺少 EOF)");
}

}  // namespace xls
