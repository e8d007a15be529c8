/*
 * Writes one worksheet as a BIFF8 substream. plan has to run before write: it checks the grid's
 * limits, spreads the formats of merges into covers_, asks for the styles and collects the shared
 * string indexes in strings_. Both passes get their cells from row_cells, so texts come up in the
 * same order twice and a running counter is enough to pair each with its index. INDEX is written
 * early with zeros for positions, which are patched in as the later records are placed.
 */
#include "outside/xls/sheet_writer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

#include "outside/xls/biff_ids.h"
#include "outside/xls/biff_write.h"
#include "outside/sheet/header_footer.h"
#include "outside/sheet/units.h"
#include "outside/text/unicode.h"

namespace xls {
using sheet::join_header_footer;

namespace {

constexpr std::size_t kMaxCellText = 32767;
constexpr std::size_t kRowsPerBlock = 32;
constexpr std::size_t kMergesPerRecord = 1026;

// The nearest explicit format wins: the cell's own, then the row's, then the column's, then
// Normal.
sheet::StyleId resolve(const sheet::Sheet& s, const sheet::Row& row, int c, sheet::StyleId own) {
    if (own != sheet::kInheritStyle) return own;
    if (row.style != sheet::kInheritStyle) return row.style;
    if (const sheet::Column* col = s.column(c); col && col->style != sheet::kInheritStyle) return col->style;
    return sheet::kNormalStyle;
}

// RkNumber [MS-XLS 2.5.217], only when it gives back exactly the same double.
std::optional<std::uint32_t> rk_of(double d) {
    // Reads an RK back as a consumer of the file would: bit 0x02 marks a 30-bit integer, otherwise
    // the value is the top of a double, and bit 0x01 divides by 100. The integer candidates below
    // are accepted only if this returns the input.
    auto decode = [](std::uint32_t rk) {
        double v = rk & 0x02 ? double(std::int32_t(rk) >> 2) : std::bit_cast<double>(std::uint64_t(rk & 0xFFFFFFFC) << 32);
        return rk & 0x01 ? v / 100 : v;
    };
    // The bounds are those of a signed 30-bit integer and also keep the cast to int32 in range.
    // Negative zero is turned away because an integer would lose its sign.
    if (std::isfinite(d) && d >= -536870912.0 && d < 536870912.0 && d == std::trunc(d) &&
        !(d == 0 && std::signbit(d))) {
        // Multiplying by 4 makes room for the two flag bits: 5 becomes 20 | 2 = 22.
        auto rk = std::uint32_t(std::int32_t(d) * 4) | 0x02;
        if (decode(rk) == d) return rk;
    }
    auto bits = std::bit_cast<std::uint64_t>(d);
    // Works when the low 34 bits are zero: the 32 that are cut off and the two that serve as
    // flags. 0.5 becomes 0x3FE00000, with both flags clear.
    if ((bits & 0x3FFFFFFFFull) == 0) return std::uint32_t(bits >> 32);
    // Catches amounts with two decimals: 1.23 gives 123, stored as 492 | 3 = 495. The product may
    // have been rounded to a whole number, hence the check by decode.
    double hundred = d * 100;
    if (std::isfinite(hundred) && hundred >= -536870912.0 && hundred < 536870912.0 && hundred == std::trunc(hundred)) {
        auto rk = std::uint32_t(std::int32_t(hundred) * 4) | 0x03;
        if (decode(rk) == d) return rk;
    }
    return std::nullopt;
}

// Record header, row, column and XF in one append: a large sheet has a million of them.
void cell_header(ByteWriter& w, std::uint16_t type, unsigned size, int r, int c, unsigned xf) {
    // Rows and columns count from 1 here and from 0 in the file. size leaves out the four header
    // bytes but includes row, column and XF: an RK cell has 6 + 4 = 10.
    const unsigned fields[] = {type, size, unsigned(r - 1), unsigned(c - 1), xf};
    char bytes[10];
    for (int i = 0; i < 5; ++i) text::store_u16le(bytes + 2 * i, fields[i]);
    w.bytes({bytes, sizeof bytes});
}

}  // namespace

SheetWriter::SheetWriter(const sheet::Sheet& s, bool selected) : sheet_(s), selected_(selected) {}

// Lists the cells to write for one row in column order, merging the row's own cells with those
// that merges cover. A cell with neither value nor format of its own appears only if it is
// covered. The entries point to values inside the sheet, so the sheet must not change while they
// are in use.
void SheetWriter::row_cells(int r, std::vector<CellOut>& out) const {
    out.clear();
    static const sheet::RowCells kNoCells;
    const sheet::Row* row = sheet_.row(r);
    const auto& cells = row ? row->cells : kNoCells;
    // covers_ reaches only as far down as the lowest merge, so later rows have no entry in it.
    const auto* covers = r <= int(covers_.size()) ? &covers_[std::size_t(r - 1)] : nullptr;
    const int width = std::min(int(cells.size()), kMaxBiffCols);
    if (!covers || covers->empty()) {  // most rows: their own cells, filled in place
        out.resize(std::size_t(width));
        std::size_t n = 0;
        // row is not null inside this loop, since a missing row has a width of 0.
        for (int c = 1; c <= width; ++c) {
            const sheet::Cell& cell = cells[std::size_t(c - 1)];
            const bool has_value = !sheet::is_empty(cell.value);
            if (has_value || cell.style != sheet::kInheritStyle)
                out[n++] = {c, has_value ? &cell.value : nullptr, resolve(sheet_, *row, c, cell.style)};
        }
        out.resize(n);
        return;
    }
    std::size_t k = 0;
    for (int c = 1; c <= width; ++c) {
        const sheet::Cell& cell = cells[std::size_t(c - 1)];
        while (covers && k < covers->size() && (*covers)[k].first < c) {
            out.push_back({(*covers)[k].first, nullptr, (*covers)[k].second});
            ++k;
        }
        bool covered = covers && k < covers->size() && (*covers)[k].first == c;
        bool has_value = !sheet::is_empty(cell.value);
        if (has_value || cell.style != sheet::kInheritStyle) {
            // In a covered cell the format of the merge ranks below the cell's own but above those
            // of the row and the column.
            sheet::StyleId style = cell.style == sheet::kInheritStyle && covered ? (*covers)[k].second
                                                                                  : resolve(sheet_, *row, c, cell.style);
            out.push_back({c, has_value ? &cell.value : nullptr, style});
        } else if (covered) {
            out.push_back({c, nullptr, (*covers)[k].second});
        }
        if (covered) ++k;
    }
    // Covered cells to the right of the row's last stored cell, or in a row that has none stored.
    for (; covers && k < covers->size(); ++k) out.push_back({(*covers)[k].first, nullptr, (*covers)[k].second});
}

void SheetWriter::plan(StyleTable& styles, SharedStringsWriter& sst) {
    // The grid holds 65536 rows and 256 columns: formatting wholly off it is left out, a value
    // off it cannot be saved.
    auto has_value = [](const sheet::Cell& cell) { return !sheet::is_empty(cell.value); };
    rows_ = sheet_.row_count();
    for (int r = 1; r <= rows_; ++r) {
        const sheet::Row* row = sheet_.row(r);
        if (!row || int(row->cells.size()) <= (r > kMaxBiffRows ? 0 : kMaxBiffCols)) continue;
        // A row past 65536 is wholly off the grid, so its cells are checked from the first one; in
        // other rows the check starts behind column 256.
        auto beyond = row->cells.begin() + (r > kMaxBiffRows ? 0 : kMaxBiffCols);
        if (std::any_of(beyond, row->cells.end(), has_value))
            cannot_write(sheet::error_number::kTooLarge,
                         "工作表“" + sheet_.name() + (r > kMaxBiffRows ? "”超过 65536 行" : "”超过 256 列"));
    }
    // Cut only now, so that the loop above has seen the rows beyond the limit.
    rows_ = std::min(rows_, kMaxBiffRows);
    if (text::utf16_length(sheet_.name()) > 31 || sheet_.name().empty())
        cannot_write(sheet::error_number::kWriteFailed, "工作表名称“" + sheet_.name() + "”超过 31 个字符或为空");

    // Cells under a merge carry the top-left cell's format, so borders and fills cover the
    // whole merged area (as LibreOffice writes it).
    for (const auto& m : sheet_.merges()) {
        // A merge that sticks out of the grid is dropped whole. write_merges makes the same test,
        // so formats are spread only for ranges that are also written.
        if (m.row2 > kMaxBiffRows || m.col2 > kMaxBiffCols) continue;
        sheet::StyleId style = sheet_.style_id(m.row1, m.col1);
        if (int(covers_.size()) < m.row2) covers_.resize(std::size_t(m.row2));
        for (int r = m.row1; r <= m.row2; ++r)
            for (int c = m.col1; c <= m.col2; ++c)
                if (r != m.row1 || c != m.col1) covers_[std::size_t(r - 1)].emplace_back(c, style);
    }
    // row_cells walks these lists in step with the columns and needs them in ascending order.
    for (auto& row : covers_) std::sort(row.begin(), row.end());
    // A merge may reach below the last stored row, and its covered cells still have to be written.
    rows_ = std::max(rows_, int(covers_.size()));

    // Formats of columns are requested here as well as those of rows and cells, because
    // write_columns, write_row and write_cells all look up an XF again.
    for (int c = 1, n = std::min(sheet_.col_count(), kMaxBiffCols); c <= n; ++c)
        if (const sheet::Column* col = sheet_.column(c)) styles.xf_of(col->style);
    // Table room for half the text cells at once (texts repeat: units, shelves), rather than
    // growing it from nothing as strings arrive; every slot of a table is fresh memory.
    std::size_t text_cells = 0;
    for (int r = 1; r <= rows_; ++r)
        if (const sheet::Row* row = sheet_.row(r))
            for (const auto& cell : row->cells) text_cells += cell.value.is_text();
    sst.reserve(text_cells / 2);

    std::vector<CellOut> cells;
    std::vector<std::string_view> texts;  // handed to the table in batches
    // A batch is handed over once a row brings it to kBatch, and a row adds at most kMaxBiffCols
    // texts, so the vector does not have to grow.
    texts.reserve(SharedStringsWriter::kBatch + kMaxBiffCols);
    auto take = [&](const sheet::Value* value, sheet::StyleId style) {
        ++cells_;
        styles.xf_of(style);
        if (value && value->is_text()) {
            std::string_view s = value->text();
            // UTF-8 never takes fewer bytes than UTF-16 takes units, so the cheap byte length
            // spares most texts the count.
            if (s.size() > kMaxCellText && text::utf16_length(s) > kMaxCellText)
                cannot_write(sheet::error_number::kWriteFailed, "单元格文本超过 32767 个字符");
            texts.push_back(s);
        }
    };
    for (int r = 1; r <= rows_; ++r) {
        if (const sheet::Row* row = sheet_.row(r)) styles.xf_of(row->style);
        row_cells(r, cells);
        for (const auto& cell : cells) take(cell.value, cell.style);
        if (texts.size() >= SharedStringsWriter::kBatch) {
            sst.add_all(texts, strings_);
            texts.clear();
        }
    }
    // Hands over what the last batch left. write_cells expects strings_ to hold one index per text
    // cell, in the order of this walk.
    sst.add_all(texts, strings_);
}

// Each pass of the loop writes either a run of cells or a single one. next_string belongs to the
// caller and runs on through the whole sheet; only text cells advance it, so rows must come in the
// order plan visited them.
void SheetWriter::write_cells(ByteWriter& w, StyleTable& styles, const std::vector<CellOut>& cells, int r,
                              std::size_t& next_string) const {
    for (std::size_t i = 0; i < cells.size();) {
        const CellOut& cell = cells[i];
        unsigned xf = styles.xf_of(cell.style);
        // Runs of adjacent blanks or RK numbers go into one MULBLANK / MULRK.
        auto run_end = [&](auto same) {
            // A gap in the columns ends a run, because the joined records store only the first and
            // last column and imply those between.
            std::size_t j = i + 1;
            while (j < cells.size() && cells[j].col == cells[j - 1].col + 1 && same(cells[j])) ++j;
            return j;
        };
        if (!cell.value) {
            std::size_t j = run_end([](const CellOut& c) { return !c.value; });
            if (j - i >= 2) {
                w.u16(rec::kMulBlank);
                // Row, first and last column take 6 bytes and each cell a 2-byte XF: three blanks
                // make 6 + 2 * 3 = 12.
                w.u16(unsigned(6 + 2 * (j - i)));
                w.u16(unsigned(r - 1));
                w.u16(unsigned(cell.col - 1));
                for (std::size_t k = i; k < j; ++k) w.u16(styles.xf_of(cells[k].style));
                w.u16(unsigned(cells[j - 1].col - 1));
            } else {
                cell_header(w, rec::kBlank, 6, r, cell.col, xf);
            }
            i = j;
            continue;
        }
        if (cell.value->is_number()) {
            const double d = cell.value->number();
            if (auto rk = rk_of(d)) {
                // The run of adjacent RK numbers, each encoded once.
                std::uint32_t run[kMaxBiffCols];
                run[0] = *rk;
                std::size_t j = i + 1;
                // The limit on the length keeps the run inside the fixed array above.
                for (; j < cells.size() && j - i < std::size_t(kMaxBiffCols) && cells[j].col == cells[j - 1].col + 1 &&
                       cells[j].value && cells[j].value->is_number();
                     ++j) {
                    const auto next = rk_of(cells[j].value->number());
                    // A number without an exact RK form ends the run and is written by the next
                    // pass.
                    if (!next) break;
                    run[j - i] = *next;
                }
                if (j - i >= 2) {
                    w.u16(rec::kMulRk);
                    // Each cell adds an XF of 2 bytes and an RK of 4, so three numbers make 6 + 6
                    // * 3 = 24.
                    w.u16(unsigned(6 + 6 * (j - i)));
                    w.u16(unsigned(r - 1));
                    w.u16(unsigned(cell.col - 1));
                    for (std::size_t k = i; k < j; ++k) {
                        w.u16(styles.xf_of(cells[k].style));
                        w.u32(run[k - i]);
                    }
                    w.u16(unsigned(cells[j - 1].col - 1));
                    i = j;
                    // i already stands behind the run, so the increment at the end of the loop
                    // must be passed over.
                    continue;
                }
                cell_header(w, rec::kRk, 10, r, cell.col, xf);
                w.u32(*rk);
            } else {
                cell_header(w, rec::kNumber, 14, r, cell.col, xf);
                w.f64(std::isfinite(d) ? d : 0.0);
            }
        } else if (cell.value->is_text()) {
            cell_header(w, rec::kLabelSst, 10, r, cell.col, xf);
            w.u32(strings_[next_string++]);
        } else if (cell.value->is_boolean()) {
            cell_header(w, rec::kBoolErr, 8, r, cell.col, xf);
            w.u8(cell.value->boolean() ? 1 : 0);
            // The second byte tells a boolean (0) from an error code (1), as both share this
            // record type.
            w.u8(0);
        } else if (cell.value->is_error()) {
            cell_header(w, rec::kBoolErr, 8, r, cell.col, xf);
            w.u8(unsigned(cell.value->error()));
            w.u8(1);
        }
        ++i;
    }
}

void SheetWriter::write_page_setup(ByteWriter& w) const {
    const sheet::PageSetup& ps = sheet_.page_setup();
    for (auto [type, text] : {std::pair{rec::kHeader, join_header_footer(ps.header_left, ps.header_center, ps.header_right)},
                              std::pair{rec::kFooter, join_header_footer(ps.footer_left, ps.footer_center, ps.footer_right)}}) {
        RecordScope r(w, type);
        if (text.empty()) continue;  // a zero-size record is an empty header
        // The limit counts UTF-16 units of the joined text, so the codes that mark left, centre
        // and right count as well.
        if (text::utf16_length(text) > 255) cannot_write(sheet::error_number::kWriteFailed, "页眉或页脚超过 255 个字符");
        write_unicode_string(w, text, StringLength::Word);
    }
    record_u16(w, rec::kHCenter, ps.center_horizontally ? 1 : 0);
    record_u16(w, rec::kVCenter, ps.center_vertically ? 1 : 0);
    for (auto [type, inches] : {std::pair{rec::kLeftMargin, ps.left}, {rec::kRightMargin, ps.right},
                                {rec::kTopMargin, ps.top}, {rec::kBottomMargin, ps.bottom}}) {
        w.u16(type);
        w.u16(8);
        w.f64(inches);
    }
    // SETUP [MS-XLS 2.4.257]: fPortrait with fNoPls and fNoOrient clear.
    RecordScope r(w, rec::kSetup);
    w.u16(unsigned(std::clamp(ps.paper_size, 0, 0xFFFF)));
    // Values outside a field's range are pulled to its nearest end and raise no error: a zoom of 5
    // is saved as 10.
    w.u16(unsigned(std::clamp(ps.zoom, 10, 400)));
    w.u16(1);
    w.u16(unsigned(std::clamp(ps.fit_wide, 0, 32767)));
    w.u16(unsigned(std::clamp(ps.fit_tall, 0, 32767)));
    w.u16(ps.orientation == sheet::Orientation::Portrait ? 0x0002 : 0x0000);
    w.u16(300);
    w.u16(300);
    w.f64(ps.header);
    w.f64(ps.footer);
    w.u16(1);
}

// Rows that get a ROW record, their cells' column spans, and the used range.
SheetWriter::RowPlan SheetWriter::plan_rows() const {
    RowPlan plan;
    std::vector<CellOut> cells;
    for (int r = 1; r <= rows_; ++r) {
        row_cells(r, cells);
        const sheet::Row* row = sheet_.row(r);
        // A row without cells still gets a record if it has a height, is hidden or carries a
        // format.
        const bool settings = row && (row->height || row->hidden || row->style != sheet::kInheritStyle);
        if (cells.empty() && !settings) continue;
        // Columns count from 1, so 0 is free to mean that the row has no cells; write_row tests
        // last_col for it.
        RowOut out{r, 0, 0};
        if (!cells.empty()) {
            out.first_col = cells.front().col;
            out.last_col = cells.back().col;
            // The used range covers only rows with cells. Rows come in ascending order, so the
            // first one sets row1 and the latest one row2.
            if (!plan.row1) plan.row1 = r;
            plan.row2 = r;
            plan.col1 = std::min(plan.col1, out.first_col);
            plan.col2 = std::max(plan.col2, out.last_col);
        }
        plan.rows.push_back(out);
    }
    return plan;
}

namespace {

void write_bof(ByteWriter& w) {
    RecordScope r(w, rec::kBof);
    w.u16(0x0600);  // BIFF8
    w.u16(0x0010);  // a worksheet
    w.u16(0x0DBB);
    w.u16(0x07CC);
    w.u32(0);
    w.u32(6);
}

}  // namespace

// INDEX [MS-XLS 2.4.144]; the DEFCOLWIDTH and DBCELL offsets are patched in later. Returns where it starts.
std::size_t SheetWriter::write_index(ByteWriter& w, const RowPlan& plan, std::size_t blocks) const {
    // This is where the record's header starts, so whoever patches a field must add 4 bytes to get
    // to the body.
    const std::size_t at = w.size();
    RecordScope r(w, rec::kIndex);
    w.u32(0);
    w.u32(plan.rows.empty() ? 0 : std::uint32_t(plan.rows.front().r - 1));
    // The end is one past the last row, which is the 1-based number unchanged: rows 3 to 10 are
    // stored as 2 and 10.
    w.u32(plan.rows.empty() ? 0 : std::uint32_t(plan.rows.back().r));
    w.u32(0);
    // One slot for each row block. The count must equal the one write_row_blocks works out, or its
    // patches would land outside this record.
    w.zeros(4 * blocks);
    return at;
}

// The calculation settings, print flags, GUTS, default row height, WSBOOL and the page setup.
void SheetWriter::write_sheet_settings(ByteWriter& w) const {
    record_u16(w, rec::kCalcMode, 1);
    record_u16(w, rec::kCalcCount, 100);
    record_u16(w, rec::kRefMode, 1);
    record_u16(w, rec::kIteration, 0);
    w.u16(rec::kDelta);
    w.u16(8);
    w.f64(0.001);
    record_u16(w, rec::kSaveRecalc, 1);
    record_u16(w, rec::kPrintHeaders, 0);
    record_u16(w, rec::kPrintGridlines, 0);
    record_u16(w, rec::kGridSet, 1);
    {
        RecordScope r(w, rec::kGuts);
        w.zeros(8);
    }
    {
        RecordScope r(w, rec::kDefaultRowHeight);
        w.u16(0);
        // Heights are stored in twentieths of a point.
        w.u16(unsigned(std::lround(sheet::kDefaultRowHeight * 20)));
    }
    // 0x0100 turns on fitting to pages, which makes the page counts in SETUP apply in place of the
    // zoom.
    record_u16(w, rec::kWsBool, 0x04C1 | (sheet_.page_setup().fit_to_page ? 0x0100 : 0));
    write_page_setup(w);
}

// DEFCOLWIDTH, then COLINFO for runs of columns with the same width, visibility and format.
void SheetWriter::write_columns(ByteWriter& w, StyleTable& styles) const {
    record_u16(w, rec::kDefColWidth, unsigned(std::clamp(std::floor(sheet_.default_column_width()), 0.0, 255.0)));
    // Empty for a column with nothing set. Two empty keys compare equal, so a stretch of such
    // columns is passed in one step and gets no record.
    auto column_key = [&](int c) {
        const sheet::Column* col = sheet_.column(c);
        if (!col || (!col->width && !col->hidden && col->style == sheet::kInheritStyle))
            return std::optional<std::tuple<unsigned, unsigned, unsigned>>();
        double width = col->width.value_or(sheet_.default_column_width());
        // Widths are stored in 1/256 of a character.
        unsigned coldx = unsigned(std::lround(sheet::file_width(width) * 256));
        unsigned flags = (col->hidden ? 0x01 : 0) | (col->width ? 0x02 : 0);
        return std::optional(std::tuple{coldx, unsigned(styles.xf_of(col->style)), flags});
    };
    // If columns 1 to 3 share a key and 4 differs, one record covers 0 to 2 and the loop goes on
    // at 4.
    for (int c = 1; c <= std::min(sheet_.col_count(), kMaxBiffCols);) {
        auto key = column_key(c);
        int last = c;
        while (last < std::min(sheet_.col_count(), kMaxBiffCols) && column_key(last + 1) == key) ++last;
        if (key) {
            auto [coldx, xf, flags] = *key;
            RecordScope r(w, rec::kColInfo);
            w.u16(unsigned(c - 1));
            w.u16(unsigned(last - 1));
            w.u16(std::min(coldx, 0xFFFFu));
            w.u16(xf);
            w.u16(flags);
            w.u16(0);
        }
        c = last + 1;
    }
}

void SheetWriter::write_dimensions(ByteWriter& w, const RowPlan& plan) const {
    RecordScope r(w, rec::kDimensions);
    // col2 stays 0 when no row has cells, and the record is then all zeros. Otherwise the ends are
    // exclusive: B2:D5 gives rows 1 and 5, columns 1 and 4.
    const bool any = plan.col2 > 0;
    w.u32(any ? std::uint32_t(plan.row1 - 1) : 0);
    w.u32(any ? std::uint32_t(plan.row2) : 0);
    w.u16(any ? unsigned(plan.col1 - 1) : 0);
    w.u16(any ? unsigned(plan.col2) : 0);
    w.u16(0);
}

// ROW [MS-XLS 2.4.221].
void SheetWriter::write_row(ByteWriter& w, StyleTable& styles, const RowOut& ro) const {
    const sheet::Row* row = sheet_.row(ro.r);
    RecordScope r(w, rec::kRow);
    w.u16(unsigned(ro.r - 1));
    w.u16(ro.last_col ? unsigned(ro.first_col - 1) : 0);
    w.u16(ro.last_col ? unsigned(ro.last_col) : 0);
    const double height = row && row->height ? *row->height : sheet::kDefaultRowHeight;
    // Stored in twentieths of a point, so 15 points become 300; the field is capped at 8192.
    w.u16(unsigned(std::clamp(std::lround(height * 20), 0L, 8192L)));
    w.u16(0);
    w.u16(0);
    std::uint32_t flags = 0x0100;
    if (row && row->height && row->custom_height) flags |= 0x40;
    if (row && row->hidden) flags |= 0x20;
    // The XF sits in the upper 16 bits and 0x80 says that the row has a format of its own: XF 20
    // gives 0x00140180 together with the base flag.
    if (row && row->style != sheet::kInheritStyle) flags |= 0x80 | std::uint32_t(styles.xf_of(row->style)) << 16;
    else flags |= std::uint32_t(StyleTable::kDefaultCellXf) << 16;
    w.u32(flags);
}

// Row blocks: up to 32 ROW records, their cells, then DBCELL [MS-XLS 2.4.78], each block's
// place patched into INDEX.
void SheetWriter::write_row_blocks(ByteWriter& w, StyleTable& styles, const RowPlan& plan, std::size_t index_at) const {
    const std::vector<RowOut>& rows = plan.rows;
    const std::size_t blocks = (rows.size() + kRowsPerBlock - 1) / kRowsPerBlock;
    std::vector<CellOut> cells;
    // Declared outside the loop over blocks because strings_ covers the whole sheet.
    std::size_t next_string = 0;
    for (std::size_t b = 0; b < blocks; ++b) {
        std::size_t first = b * kRowsPerBlock, end = std::min(rows.size(), first + kRowsPerBlock);
        std::size_t block_start = w.size();
        // All ROW records of a block come before its first cell; the offsets below depend on that.
        for (std::size_t i = first; i < end; ++i) write_row(w, styles, rows[i]);
        std::vector<std::uint16_t> offsets;
        // 20 is the length of one ROW record, 4 bytes of header and 16 of body, and has to follow
        // any change to write_row.
        std::size_t previous = block_start + 20;  // the first offset counts from the second ROW
        for (std::size_t i = first; i < end; ++i) {
            std::size_t start = w.size();
            // With two rows in a block, the first offset is 20, the length of the second ROW, and
            // the second is the length of the first row's cells.
            offsets.push_back(std::uint16_t(std::min<std::size_t>(start - previous, 0xFFFF)));
            previous = start;
            row_cells(rows[i].r, cells);
            write_cells(w, styles, cells, rows[i].r, next_string);
        }
        std::size_t dbcell = w.size();
        // The slots follow the 4-byte header and 16 bytes of fixed fields, so block 2 is patched
        // at index_at + 28.
        w.patch_u32(index_at + 4 + 16 + 4 * b, std::uint32_t(dbcell));
        RecordScope r(w, rec::kDbCell);
        // Counted backwards, from this record to the block's first ROW.
        w.u32(std::uint32_t(dbcell - block_start));
        for (auto o : offsets) w.u16(o);
    }
}

void SheetWriter::write_window(ByteWriter& w) const {
    RecordScope r(w, rec::kWindow2);
    // The two values differ only in 0x0600, the bits for a selected and displayed sheet.
    w.u16(selected_ ? 0x06B6 : 0x00B6);
    w.u16(0);
    w.u16(0);
    w.u32(64);
    w.u16(0);
    w.u16(0);
    w.u32(0);
}

// MERGEDCELLS: at most 1026 ranges a record, more in the records after it, never CONTINUE
// [MS-XLS 2.4.168].
void SheetWriter::write_merges(ByteWriter& w) const {
    std::vector<sheet::CellRange> merges;
    for (const auto& m : sheet_.merges())
        if (m.row2 <= kMaxBiffRows && m.col2 <= kMaxBiffCols) merges.push_back(m);
    for (std::size_t i = 0; i < merges.size(); i += kMergesPerRecord) {
        // 2000 merges are split into records of 1026 and 974; without merges no record is written.
        std::size_t n = std::min(kMergesPerRecord, merges.size() - i);
        RecordScope r(w, rec::kMergeCells);
        w.u16(unsigned(n));
        for (std::size_t k = i; k < i + n; ++k) {
            w.u16(unsigned(merges[k].row1 - 1));
            w.u16(unsigned(merges[k].row2 - 1));
            w.u16(unsigned(merges[k].col1 - 1));
            w.u16(unsigned(merges[k].col2 - 1));
        }
    }
}

// The worksheet substream, in the order Excel writes it.
void SheetWriter::write(ByteWriter& w, StyleTable& styles) const {
    // Worked out once and shared, because INDEX, DIMENSIONS and the row blocks have to agree on
    // the same rows.
    const RowPlan plan = plan_rows();
    const std::size_t blocks = (plan.rows.size() + kRowsPerBlock - 1) / kRowsPerBlock;
    write_bof(w);
    const std::size_t index_at = write_index(w, plan, blocks);
    write_sheet_settings(w);
    // Must stand right before write_columns, whose first record is DEFCOLWIDTH. The field lies
    // behind the 4-byte header and three 4-byte fields.
    w.patch_u32(index_at + 4 + 12, std::uint32_t(w.size()));  // INDEX's DEFCOLWIDTH offset
    write_columns(w, styles);
    write_dimensions(w, plan);
    write_row_blocks(w, styles, plan, index_at);
    write_window(w);
    write_merges(w);
    w.u16(rec::kEof);
    w.u16(0);
}

}  // namespace xls
