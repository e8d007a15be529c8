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
    static const test_support::TempFolder folder("stocktake-xls");
    return folder.path();
}

std::string run(const std::string& command, int* status) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) {
        if (status) *status = -1;
        return out;
    }
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    int rc = pclose(p);
    if (status) *status = rc;
    return out;
}

bool have_program(const std::string& name) {
    int status = 0;
    run("command -v " + name + " >/dev/null 2>&1", &status);
    return status == 0;
}

std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

bool python_has(const std::string& module) {
    int status = 0;
    run(std::string(kPython) + " -c 'import " + module + "' >/dev/null 2>&1", &status);
    return status == 0;
}

sheet::Workbook read_xls(const std::string& bytes) {
    return reading::with_read_errors([&] { return xls::read_biff_file(bytes); });
}

}  // namespace xls_test
