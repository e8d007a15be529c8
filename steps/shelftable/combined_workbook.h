#pragma once
// The second half of button 3, first part: the shelf files joined into 存货盘点单总和.xls.
#include <string>

#include "outside/files/files.h"

namespace steps::shelftable {

// Row 1 of the first shelf file in the temporary folder's listing order, then A2:J(last row of
// column A) of every shelf file, with values and formats, one block below the other. Saved as
// .xls at combined_path, replacing an older file.
void join_shelf_files(const files::FileSystem&, const std::string& temp_folder, const std::string& combined_path);

}  // namespace steps::shelftable
