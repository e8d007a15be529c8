#pragma once
// xl/worksheets/sheetN.xml [ECMA-376 Part 1 §18.3]: cells, widths, heights, merges, page setup.
#include <string>
#include <vector>

#include "outside/reading/cell_places.h"
#include "outside/sheet/column_filter.h"
#include "outside/sheet/sheet.h"
#include "shared_strings.h"
#include "zip_package.h"

namespace xlsx {

// Children in the order of CT_Worksheet [ECMA-376 Part 1 §18.3.1.99], rows and cells ascending,
// into the part open in `package`, a piece at a time.
// Text cells go into `strings`; the count of references is added to `string_refs`.
void write_worksheet(const sheet::Sheet& sheet, bool selected, SharedStringsWriter& strings, std::size_t& string_refs,
                     PackageWriter& package);

struct SheetContext {
    const std::vector<sheet::Value>* strings;
    const std::vector<sheet::StyleId>* styles;  // cellXfs index -> StyleId
    bool date1904 = false;
    reading::CellPlaces* places;  // shared by the workbook's sheets
    const sheet::ColumnFilter* columns;
};
// Reads the worksheet `part` into an empty sheet, a piece at a time; false when the package has
// no such part.
bool read_worksheet(PackageReader& package, const std::string& part, const SheetContext& context, sheet::Sheet& sheet);

}  // namespace xlsx
