#pragma once
// A system path taken apart: "D:\a\b\" is drive D and the parts a, b.
#include <string>
#include <string_view>
#include <vector>

namespace files::detail {

struct SystemPath {
    char drive = 0;                  // upper case; 0 for a UNC path (Windows only)
    std::vector<std::string> parts;  // "." dropped, ".." applied, never above the root
};

// Throws FileError 76 for a path on no drive, 52 for a name Windows cannot hold.
SystemPath parse(std::string_view system_path);

}  // namespace files::detail
