#pragma once
// Outside checkers (xlrd, openpyxl, LibreOffice, lnkinfo, pdftotext) that a test runs to read our
// files back. They are Linux programs: the Linux run must have them all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace test_support {

// CI=true: the machine was set up by scripts/setup.sh, so every checker must be there.
inline bool on_ci() {
    const char* ci = std::getenv("CI");
    return ci && std::string_view(ci) != "" && std::string_view(ci) != "false" && std::string_view(ci) != "0";
}

// For a checker that is missing: under CI the test fails, so that a lost install step cannot pass
// quietly; elsewhere (and under wine, where no Linux checker runs) it is skipped. Always true,
// for `if (...) GTEST_SKIP()`.
inline bool checker_missing(const std::string& what) {
#ifndef _WIN32
    if (on_ci()) ADD_FAILURE() << "CI: " << what << " is missing";
#else
    (void)what;
#endif
    return true;
}

}  // namespace test_support
