#pragma once
// What the .xls tests share: files and other programs.
#include <filesystem>
#include <string>

#include "outside/sheet/workbook.h"
#include "tests/support/test_files.h"

namespace xls_test {

using test_support::read_file;
using test_support::write_file;
// A fresh folder under the system's temporary folder, removed at exit.
std::filesystem::path scratch_dir();

bool have_program(const std::string& name);
// Runs a shell command; returns its standard output, and its exit status in *status.
std::string run(const std::string& command, int* status = nullptr);
std::string quoted(const std::filesystem::path&);
constexpr const char* kPython = "/usr/bin/python3";
bool python_has(const std::string& module);

// Opens .xls bytes (a compound file or bare BIFF) as read_workbook does, without the sniffing
// for the other shapes, so that the BIFF tests need not link outside/xlsx.
sheet::Workbook read_xls(const std::string& bytes);

}  // namespace xls_test
