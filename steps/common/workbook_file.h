#pragma once
// Opening and saving workbooks through the file service: what a step's spreadsheet instance does.
#include <cstdint>
#include <string>
#include <string_view>

#include "outside/files/files.h"
#include "outside/sheet/column_filter.h"
#include "outside/sheet/workbook.h"

namespace steps {

// The largest file opened as a workbook. The back office writes at most 65,536 rows to an export;
// at 20 columns that is about 25 MB as BIFF, 65 MB as an HTML table and 90 MB as SpreadsheetML
// 2003, and bench/'s 100,000-row workbooks are 9 to 18 MB. A file past this is no export: it is
// refused before it is read, instead of taking gigabytes of memory and then failing anyway.
inline constexpr std::uint64_t kLargestWorkbookBytes = std::uint64_t(256) << 20;

// Opens a workbook by its bytes, whatever its name says (.xls, .xlsx, XML, HTML, CSV).
// A lookup that reads a few columns names them: the others may then be left out.
// Throws sheet::WorkbookError or files::FileError (1007 for a file past kLargestWorkbookBytes).
sheet::Workbook open_workbook(const files::FileSystem&, std::string_view path, const sheet::ColumnFilter& columns = {});
// The bytes of the workbook in the given format.
std::string workbook_bytes(const sheet::Workbook&, sheet::FileFormat format);
// Saves in the given format, replacing an older file atomically.
void save_workbook(const files::FileSystem&, const sheet::Workbook&, std::string_view path,
                   sheet::FileFormat format);

}  // namespace steps
