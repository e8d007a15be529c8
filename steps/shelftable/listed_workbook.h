#pragma once
// Opening a workbook found in a folder listing, so that a failure names the file: the staff
// must know which of hundreds of exports to export again.
#include "outside/files/files.h"
#include "outside/sheet/workbook.h"

namespace steps::shelftable {

// Throws the reader's sheet::WorkbookError or files::FileError, its number kept and its
// description led by "文件“<name>”无法打开：".
sheet::Workbook open_listed_workbook(const files::FileSystem&, const files::FileEntry&);

}  // namespace steps::shelftable
