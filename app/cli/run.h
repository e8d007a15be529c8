#pragma once
// stocktake-cli without its entry point: the window's load, then the actions in order.
#include <ostream>
#include <string>
#include <vector>

namespace cli {

// Exit status: 0 when every action ran, 2 for a usage error, 3 when a question or input box found
// no scripted answer, 1 when a step failed in a way it does not report itself.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace cli
