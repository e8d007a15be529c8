/*
 * Builds and throws the one exception used for faults in a workbook's bytes. The constructor
 * derives the error number and the message from the fault, and keeps the place and reason
 * separately for callers. The short helpers below all throw through fail.
 */
#include "outside/reading/read_error.h"

namespace reading {

namespace {

namespace n = sheet::error_number;

int number_of(Fault fault) {
    switch (fault) {
    case Fault::NotAWorkbook: return n::kNotAWorkbook;
    case Fault::Damaged: return n::kDamaged;
    case Fault::PasswordProtected: return n::kPasswordProtected;
    case Fault::TooLarge: return n::kTooLarge;
    }
    // Reached only by a value outside the enumeration, which then counts as damaged.
    return n::kDamaged;
}

std::string describe(Fault fault, const std::string& where, const std::string& why) {
    std::string text;
    switch (fault) {
    case Fault::NotAWorkbook: text = "文件不是可识别的工作簿"; break;
    case Fault::Damaged: text = "工作簿文件已损坏"; break;
    case Fault::PasswordProtected: text = "工作簿受密码保护，无法打开"; break;
    case Fault::TooLarge: text = "工作簿超出可处理的大小"; break;
    }
    if (!where.empty()) text += "（" + where + "）";
    if (!why.empty()) text += "：" + why;
    return text;
}

}  // namespace

// The base class is initialised before the members, so describe reads both strings before they are
// moved from.
ReadError::ReadError(Fault fault, std::string where, std::string why)
    : WorkbookError(number_of(fault), describe(fault, where, why)), fault_(fault), where_(std::move(where)),
      why_(std::move(why)) {}

void fail(Fault fault, std::string_view where, std::string_view why) {
    // The views are copied into strings, so the exception stays valid after the buffer they point
    // into is gone during unwinding.
    throw ReadError(fault, std::string(where), std::string(why));
}
void not_a_workbook(std::string_view why) { fail(Fault::NotAWorkbook, {}, why); }
void damaged(std::string_view where, std::string_view why) { fail(Fault::Damaged, where, why); }
void too_large(std::string_view where, std::string_view why) { fail(Fault::TooLarge, where, why); }

}  // namespace reading
