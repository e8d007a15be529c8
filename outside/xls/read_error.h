#pragma once
// Faults found while reading a workbook's bytes, with the place they were found. They become
// sheet::WorkbookError (Chinese description + number) only at the edge, in read_workbook.
#include <stdexcept>
#include <string>

#include "outside/sheet/error.h"

namespace xls {

enum class Fault { NotAWorkbook, Damaged, PasswordProtected, TooLarge };

class ReadError : public std::runtime_error {
public:
    ReadError(Fault fault, std::string where) : std::runtime_error(where), fault_(fault) {}
    Fault fault() const { return fault_; }

private:
    Fault fault_;
};

[[noreturn]] void fail(Fault, std::string where);
[[noreturn]] inline void damaged(std::string where) { fail(Fault::Damaged, std::move(where)); }

// The staff's message: "工作簿文件已损坏：扇区链循环" and the fault's number.
sheet::WorkbookError to_workbook_error(const ReadError&);

}  // namespace xls
