// xls::write_workbook: the model as BIFF8 in a compound file, the globals in the order of the
// workbook stream's grammar [MS-XLS 2.1.7.20.3], sheets after, BOUNDSHEET offsets filled in once
// the sheets are laid out.
#include <algorithm>
#include <map>

#include "outside/xls/biff_ids.h"
#include "outside/xls/biff_write.h"
#include "outside/xls/cfb_layout.h"
#include "outside/xls/cfb_writer.h"
#include "outside/xls/page_names.h"
#include "outside/xls/sheet_writer.h"
#include "outside/xls/sst_writer.h"
#include "outside/xls/style_table.h"
#include "outside/xls/xls.h"

namespace xls {

namespace {

void bof(ByteWriter& w) {
    RecordScope r(w, rec::kBof);
    w.u16(0x0600);
    w.u16(0x0005);
    w.u16(0x0DBB);
    w.u16(0x07CC);
    w.u32(0);
    w.u32(6);
}

void workbook_settings(ByteWriter& w, const sheet::Workbook& wb) {
    record_u16(w, rec::kInterfaceHdr, 1200);
    record_u16(w, rec::kMms, 0);
    w.u16(rec::kInterfaceEnd);
    w.u16(0);
    {
        // WRITEACCESS: the user name, padded with spaces to 112 bytes.
        RecordScope r(w, rec::kWriteAccess);
        std::size_t start = w.size();
        write_unicode_string(w, "stocktake", StringLength::Word);
        w.bytes(std::string(112 - (w.size() - start), ' '));
    }
    record_u16(w, rec::kCodePage, 1200);
    record_u16(w, rec::kDsf, 0);
    {
        RecordScope r(w, rec::kTabId);
        for (int i = 1; i <= wb.sheet_count(); ++i) w.u16(unsigned(i));
    }
    record_u16(w, rec::kFnGroupCount, 14);
    record_u16(w, rec::kWindowProtect, 0);
    record_u16(w, rec::kProtect, 0);
    record_u16(w, rec::kPassword, 0);
    record_u16(w, rec::kProt4Rev, 0);
    record_u16(w, rec::kProt4RevPass, 0);
    {
        RecordScope r(w, rec::kWindow1);
        for (unsigned v : {0x0168u, 0x010Eu, 0x3A5Cu, 0x23BEu, 0x0038u, 0u, 0u, 1u, 600u}) w.u16(v);
    }
    record_u16(w, rec::kBackup, 0);
    record_u16(w, rec::kHideObj, 0);
    record_u16(w, rec::kDateMode, wb.date1904 ? 1 : 0);
    record_u16(w, rec::kPrecision, 1);
    record_u16(w, rec::kRefreshAll, 0);
    record_u16(w, rec::kBookBool, 0);
}

// SUPBOOK (self), EXTERNSHEET with one XTI per sheet, then the built-in print names
// [MS-XLS 2.4.271, 2.4.105, 2.4.150]: Print_Area names first, then Print_Titles.
void print_names(ByteWriter& w, const sheet::Workbook& wb) {
    struct Name {
        unsigned code;
        int sheet;  // 0-based
        Area3d area;
    };
    // An area running past the last row or column (whole rows or columns in a workbook read from
    // .xlsx) stops at the last one the sheet has here; one that starts beyond them has nothing to
    // print and is left out.
    std::vector<Name> names;
    auto add = [&](unsigned code, int sheet, int row1, int row2, int col1, int col2) {
        if (row1 < 1 || col1 < 1 || row1 > row2 || col1 > col2 || row1 > kMaxBiffRows || col1 > kMaxBiffCols) return;
        names.push_back({code, sheet,
                         {unsigned(sheet), unsigned(row1 - 1), unsigned(std::min(row2, kMaxBiffRows) - 1),
                          unsigned(col1 - 1), unsigned(std::min(col2, kMaxBiffCols) - 1)}});
    };
    for (int i = 0; i < wb.sheet_count(); ++i)
        if (auto a = wb.sheet(i + 1).page_setup().print_area) add(kNamePrintArea, i, a->row1, a->row2, a->col1, a->col2);
    for (int i = 0; i < wb.sheet_count(); ++i)
        if (auto t = wb.sheet(i + 1).page_setup().print_title_rows)
            add(kNamePrintTitles, i, t->first, t->last, 1, kMaxBiffCols);
    if (names.empty()) return;
    {
        RecordScope r(w, rec::kSupBook);
        w.u16(unsigned(wb.sheet_count()));
        w.u16(0x0401);
    }
    {
        RecordScope r(w, rec::kExternSheet);
        w.u16(unsigned(wb.sheet_count()));
        for (int i = 0; i < wb.sheet_count(); ++i) {
            w.u16(0);
            w.u16(unsigned(i));
            w.u16(unsigned(i));
        }
    }
    for (const auto& n : names) {
        std::string rgce = area_formula(n.area);
        RecordScope r(w, rec::kName);
        w.u16(0x0020);
        w.u8(0);
        w.u8(1);
        w.u16(unsigned(rgce.size()));
        w.u16(0);
        w.u16(unsigned(n.sheet + 1));
        w.zeros(4);
        w.u8(0);
        w.u8(n.code);
        w.bytes(rgce);
    }
}

}  // namespace

std::string write_workbook(const sheet::Workbook& wb) {
    if (wb.sheet_count() == 0) cannot_write(sheet::error_number::kWriteFailed, "工作簿中没有工作表");
    // First pass: every sheet's strings and formats, which the globals list before the sheets.
    StyleTable styles(wb.styles());
    SharedStringsWriter sst;
    std::vector<SheetWriter> sheets;
    sheets.reserve(std::size_t(wb.sheet_count()));
    for (int i = 1; i <= wb.sheet_count(); ++i) {
        sheets.emplace_back(wb.sheet(i), i == 1);
        sheets.back().plan(styles, sst);
    }

    // Room in front for the compound file's header, and for the whole stream at once.
    std::size_t cells = 0;
    for (const auto& s : sheets) cells += s.cell_count();
    ByteWriter w(512);
    w.reserve(cells * 16 + sst.size_estimate() + 65536);
    bof(w);
    workbook_settings(w, wb);
    styles.write(w);
    record_u16(w, rec::kUsesElfs, 0);
    std::vector<std::size_t> sheet_offset_at;
    for (int i = 1; i <= wb.sheet_count(); ++i) {
        RecordScope r(w, rec::kBoundSheet);
        sheet_offset_at.push_back(w.size());
        w.u32(0);
        w.u8(0);
        w.u8(0);
        write_unicode_string(w, wb.sheet(i).name(), StringLength::Byte);
    }
    {
        RecordScope r(w, rec::kCountry);
        w.u16(1);
        w.u16(86);
    }
    print_names(w, wb);
    sst.write(w);
    w.u16(rec::kEof);
    w.u16(0);

    for (std::size_t i = 0; i < sheets.size(); ++i) {
        w.patch_u32(sheet_offset_at[i], std::uint32_t(w.size()));
        sheets[i].write(w, styles);
    }
    if (w.size() > 0x7FFFFFFF - 0x100000) cannot_write(sheet::error_number::kTooLarge, "文件超过 2 GB");
    // Padded past the mini stream cutoff of 4,096 bytes, so the file needs no mini stream [MS-CFB 2.4].
    if (w.size() < cfb::kMiniStreamCutoff) w.zeros(cfb::kMiniStreamCutoff - w.size());
    return finish_compound_file(std::move(w.buffer()), u"Workbook");
}

}  // namespace xls
