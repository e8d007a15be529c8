#pragma once
// Opening and saving workbooks through the file service: what a step's spreadsheet instance does.
#include <string_view>

#include "outside/files/files.h"
#include "outside/sheet/workbook.h"

namespace steps {

// Opens a workbook by its bytes, whatever its name says (.xls, .xlsx, XML, HTML, CSV).
// Throws sheet::WorkbookError or files::FileError.
sheet::Workbook open_workbook(const files::FileSystem&, std::string_view path);
// Saves in the given format, replacing an older file atomically.
void save_workbook(const files::FileSystem&, const sheet::Workbook&, std::string_view path,
                   sheet::FileFormat format);

}  // namespace steps
