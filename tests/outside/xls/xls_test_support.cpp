/*
 * Gives the .xls tests one temporary folder per process and a way to decode bytes with the BIFF
 * reader inside with_read_errors.
 */
#include "xls_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "outside/reading/read_error.h"
#include "outside/xls/biff_file.h"
#include "tests/support/temp_folder.h"

namespace xls_test {

std::filesystem::path scratch_dir() {
    // Being static, the folder is made on the first call and shared by later ones.
    static const test_support::TempFolder folder("stocktake-xls");
    return folder.path();
}

sheet::Workbook read_xls(const std::string& bytes) {
    return reading::with_read_errors([&] { return xls::read_biff_file(bytes); });
}

}  // namespace xls_test
