#pragma once
// One fuzz target per reader of outside input. Each takes any bytes and must either read them or
// throw the reader's own failure; what reads is written again and must read back. Anything else
// (a crash, a sanitizer report, another exception, a trap) is a fault. The libFuzzer programs
// (fuzz_<name>, built with -DSTOCKTAKE_FUZZ=ON and clang) and the regression test
// (tests/fuzz) call the same functions.
#include <string_view>

namespace fuzz {

struct Target {
    const char* name;  // the folder of its crashers (fuzz/regressions/<name>) and, but for open, of its seeds
    bool (*run)(std::string_view bytes);  // whether the bytes read (false: the reader's own failure)
};

// compound_file (compound file + BIFF), xlsx_package, spreadsheet_ml, html_table, text_table
// (CSV/TSV), zip; and open, what the steps call: the shape sniffed from the bytes, then its
// reader. open's seeds are those of the five workbook shapes (fuzz/corpus/* but zip).
extern const Target kTargets[7];

}  // namespace fuzz
