#pragma once
// The order in which NTFS lists a folder: names compared as UTF-16 code units after each unit is
// upper-cased by the volume's upcase table (the simple upper-case mapping of the Basic
// Multilingual Plane; surrogates and unmapped units stay as they are). Names that differ only
// in letter case cannot share an NTFS folder; elsewhere they can, and then the plain code-unit
// order decides, so that every machine lists the same folder the same way.
#include <string_view>

namespace files {

char16_t ntfs_upcase(char16_t unit);
// <0, 0 or >0 like strcmp; names in UTF-8. 0 only for names equal without regard to case.
int ntfs_compare(std::string_view a, std::string_view b);
// A strict total order: ntfs_compare, then the exact code units.
bool ntfs_less(std::string_view a, std::string_view b);

}  // namespace files
