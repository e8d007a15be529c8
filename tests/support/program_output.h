#pragma once
// A Windows program run to its end by its argument vector (UTF-8), with its standard output and
// standard error read together, line by line.
#include <string>
#include <vector>

namespace test_support {

struct ProgramOutput {
    unsigned long status = 999;  // the exit code; 999 when the program did not start
    std::vector<std::string> lines;
};

ProgramOutput run_program(const std::vector<std::string>& argv);

}  // namespace test_support
