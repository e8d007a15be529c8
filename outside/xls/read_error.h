#pragma once
// Faults found while reading a .xls file's bytes: reading::ReadError, each with its reason
// ("扇区链循环", "目录项数据不完整").
#include <string>

#include "outside/reading/read_error.h"

namespace xls {

using reading::Fault;
using reading::ReadError;

[[noreturn]] inline void fail(Fault fault, const std::string& why) { reading::fail(fault, {}, why); }
[[noreturn]] inline void damaged(const std::string& why) { fail(Fault::Damaged, why); }

}  // namespace xls
