/*
 * Raises read faults and turns a caught one into the error that users of the workbook see, with a
 * number and a text for its kind.
 */
#include "outside/xls/read_error.h"

namespace xls {

void fail(Fault fault, std::string where) { throw ReadError(fault, std::move(where)); }

sheet::WorkbookError to_workbook_error(const ReadError& e) {
    namespace n = sheet::error_number;
    int number = n::kDamaged;
    std::string text;
    switch (e.fault()) {
    case Fault::NotAWorkbook: number = n::kNotAWorkbook; text = "文件不是可识别的工作簿"; break;
    case Fault::Damaged: number = n::kDamaged; text = "工作簿文件已损坏"; break;
    case Fault::PasswordProtected: number = n::kPasswordProtected; text = "工作簿受密码保护，无法打开"; break;
    case Fault::TooLarge: number = n::kTooLarge; text = "工作簿超出可处理的大小"; break;
    }
    // The detail is joined on after a colon only if there is one.
    if (*e.what()) text += std::string("：") + e.what();
    return sheet::WorkbookError(number, std::move(text));
}

}  // namespace xls
