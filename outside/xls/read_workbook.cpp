#include "outside/xls/biff_file.h"
#include "outside/xls/cfb_reader.h"
#include "outside/xls/xls.h"

namespace xls {

bool looks_like_biff(std::string_view bytes) { return looks_like_compound_file(bytes) || looks_like_bare_biff(bytes); }

sheet::Workbook read_workbook(std::string_view bytes, const sheet::ColumnFilter& columns) {
    return with_workbook_errors([&] { return read_biff_file(bytes, columns); });
}

}  // namespace xls
