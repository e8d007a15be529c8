#include "outside/xls/biff_file.h"

#include "outside/text/little_endian.h"
#include "outside/xls/biff_reader.h"
#include "outside/xls/cfb_reader.h"
#include "outside/xls/read_error.h"

namespace xls {

// Some exporters write the BIFF stream without the compound file around it; Excel opens it.
bool looks_like_bare_biff(std::string_view b) {
    if (b.size() < 8 || b[0] != '\x09' || b[1] != '\x08') return false;
    const unsigned version = text::load_u16le(b.data() + 4);
    return version == 0x0500 || version == 0x0600;
}

sheet::Workbook read_biff_file(std::string_view bytes, const sheet::ColumnFilter& columns) {
    if (looks_like_bare_biff(bytes)) return read_biff(bytes, columns);
    CompoundFile cf(bytes);
    // "Book" is BIFF5's stream; third-party writers spell "Workbook" in other cases.
    std::string storage;
    if (auto stream = cf.view_stream({u"Workbook", u"Book"}, storage)) return read_biff(*stream, columns);
    // An encrypted .xlsx is a compound file with the package inside.
    for (const auto& e : cf.entries())
        if (e.name == u"EncryptedPackage") fail(Fault::PasswordProtected, "");
    fail(Fault::NotAWorkbook, "复合文档中没有工作簿数据");
}

}  // namespace xls
