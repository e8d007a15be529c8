#pragma once
// The first half of button 3: every export re-saved as its shelf's file, labelled row by row.
#include <vector>

#include "outside/files/files.h"
#include "shelftable_paths.h"

namespace steps::shelftable {

// Opens each export of the list in turn, sets column B of rows 2 to the last row of column A to
// the shelf label and saves it in the temporary folder as "存货盘点单<shelf>货架.xls"; a later
// export of the same shelf replaces the earlier file. Returns how many files it saved.
// Throws on the first export that cannot be opened or saved; files saved before it stay.
int make_shelf_files(const files::FileSystem&, const std::vector<files::FileEntry>& exports,
                     const ShelfTablePaths&);

}  // namespace steps::shelftable
