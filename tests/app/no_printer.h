#pragma once
// A window's printer port on a machine without a default printer: the step's failure "no printer".
#include <gtest/gtest.h>

#include "steps/common/printer.h"

namespace print_tables {

inline void expect_no_printer(steps::Printer& printer, const print::Printout& printout) {
    try {
        printer.print(printout);
        ADD_FAILURE() << "printed without a printer";
    } catch (const print::PrintFailure& e) {
        EXPECT_EQ(e.number(), print::kNoPrinter);
        EXPECT_EQ(e.description(), "没有可用的打印机");
    }
}

}  // namespace print_tables
