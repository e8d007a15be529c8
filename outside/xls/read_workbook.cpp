/*
 * Recognises BIFF workbooks, bare or inside a compound file, and reads them under
 * with_read_errors, which wraps the whole reading.
 */
#include "outside/xls/biff_file.h"
#include "outside/xls/cfb_reader.h"
#include "outside/xls/xls.h"
#include "outside/reading/read_error.h"

namespace xls {

bool looks_like_biff(std::string_view bytes) { return looks_like_compound_file(bytes) || looks_like_bare_biff(bytes); }

sheet::Workbook read_workbook(std::string_view bytes, const sheet::ColumnFilter& columns) {
    return reading::with_read_errors([&] { return read_biff_file(bytes, columns); });
}

}  // namespace xls
