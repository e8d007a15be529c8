#pragma once
// Comma- or tab-separated text saved under a .xls name, read as Excel opens it: UTF-8 with or
// without a BOM, UTF-16LE with a BOM (Excel's "Unicode text"), otherwise GBK; number-like fields
// become numbers as in a General cell ("00123" gives 123).
#include <string_view>

#include "outside/sheet/workbook.h"

namespace xls {

sheet::Workbook read_text_table(std::string_view bytes);  // throws ReadError

}  // namespace xls
