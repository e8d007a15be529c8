#pragma once
// The parts of a package we wrote, to inspect them or to build damaged variants.
#include <map>
#include <string>

namespace xlsx_test {

std::map<std::string, std::string> parts_of(const std::string& xlsx);
std::string package_of(const std::map<std::string, std::string>& parts);

}  // namespace xlsx_test
