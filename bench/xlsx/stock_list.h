#pragma once
// The large realistic input of the .xlsx benchmark (and of the large-workbook test): a stock list
// of `rows` items under a header, 9 columns: running number, 13-digit code as text (column of
// format "@"), a Chinese name that rarely repeats, pack size, unit, quantity, price, amount,
// shelf. Deterministic.
#include "outside/sheet/workbook.h"

namespace xlsx_bench {

sheet::Workbook stock_list(int rows);

}  // namespace xlsx_bench
