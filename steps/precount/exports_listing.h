#pragma once
// Which pre-count exports the folder holds: the count shown to the staff and the list to merge.
#include <string>
#include <string_view>
#include <vector>

#include "outside/files/files.h"

namespace steps::precount {

// Files whose name, in lower case, ends in ".xls" (so c.xlsx is not one). The count is a 16-bit
// counter: the 32,768th file overflows and throws.
int count_xls_files(const files::FileSystem&, std::string_view folder);

// The names to merge, in listing order (ascending, case ignored): every .xls name except the
// pre-count total's own, should it lie in the folder. Shows no message.
std::vector<std::string> list_precount_exports(const files::FileSystem&, std::string_view folder);

}  // namespace steps::precount
