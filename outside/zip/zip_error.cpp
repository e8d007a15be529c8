#include "zip_error.h"

namespace zip {

namespace {

// The numbers of the workbook errors of the same kinds: an .xlsx is a zip archive, and a report
// should not number one fault two ways.
int number_of(Fault fault) {
    switch (fault) {
        case Fault::NotAZip: return 1004;
        case Fault::Damaged: return 1005;
        case Fault::TooLarge: return 1007;
        case Fault::WriteFailed: return 1008;
    }
    return 1005;
}

std::string describe(Fault fault, const std::string& where, const std::string& why) {
    switch (fault) {
        case Fault::NotAZip: return "文件不是 zip 压缩包：" + why;
        case Fault::Damaged: return "压缩包已损坏（" + where + "）：" + why;
        case Fault::TooLarge: return "压缩包过大（" + where + "）：" + why;
        case Fault::WriteFailed: return "无法写出压缩包：" + why;
    }
    return why;
}

}  // namespace

ZipError::ZipError(Fault fault, std::string where, std::string why)
    : Failure(number_of(fault), describe(fault, where, why)), fault_(fault), where_(std::move(where)),
      why_(std::move(why)) {}

void fail(Fault fault, std::string where, std::string why) {
    throw ZipError(fault, std::move(where), std::move(why));
}

}  // namespace zip
