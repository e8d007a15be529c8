#pragma once
// What the .xls tests share: files and other programs.
#include <filesystem>
#include <string>

#include "outside/sheet/workbook.h"
#include "tests/support/commands.h"
#include "tests/support/test_files.h"

namespace xls_test {

using test_support::read_file;
using test_support::write_file;
// A fresh folder under the system's temporary folder, removed at exit.
std::filesystem::path scratch_dir();

using test_support::kPython;
using test_support::program_installed;
using test_support::python_has;
using test_support::quoted;
using test_support::run_command;

// Opens .xls bytes (a compound file or bare BIFF) as read_workbook does, without the sniffing
// for the other shapes, so that the BIFF tests need not link outside/xlsx.
sheet::Workbook read_xls(const std::string& bytes);

}  // namespace xls_test
