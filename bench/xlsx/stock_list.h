#pragma once
// The large realistic input of the .xlsx benchmark (and of the large-workbook test): a stock list
// of `rows` items under a header, 9 columns: running number, 13-digit code as text (column of
// format "@"), a Chinese name that rarely repeats, pack size, unit, quantity, price, amount,
// shelf. Deterministic.
#include <filesystem>

#include "outside/sheet/workbook.h"

namespace xlsx_bench {

sheet::Workbook stock_list(int rows);

// The data as the Python sides take it: per sheet a line "sheet:NAME", then one line per row of
// columns A to I, tab-separated, a number as "n:" and its 17 digits, anything else as its text.
void write_stock_tsv(const sheet::Workbook&, const std::filesystem::path&);

}  // namespace xlsx_bench
