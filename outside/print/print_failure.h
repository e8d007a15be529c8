#pragma once
// A printout that could not be made, with its own number and what refused it: no printer set up,
// the printer (named) refusing the job, or the PDF (its path) that could not be written.
#include <string>

#include "outside/failure.h"

namespace print {

inline constexpr int kPrinterFailed = 482;  // the printer refused or broke off the job
inline constexpr int kNoPrinter = 484;      // no default printer is set up
inline constexpr int kPdfNotWritten = 486;  // the PDF file could not be written

class PrintFailure : public outside::Failure {
public:
    using Failure::Failure;
};

inline PrintFailure no_printer() { return PrintFailure(kNoPrinter, "没有可用的打印机"); }
inline PrintFailure printer_failed(const std::string& printer) {
    return PrintFailure(kPrinterFailed, "打印机出错：" + printer);
}
inline PrintFailure pdf_not_written(const std::string& path) {
    return PrintFailure(kPdfNotWritten, "无法写入PDF文件：" + path);
}

}  // namespace print
