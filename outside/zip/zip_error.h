#pragma once
// What goes wrong in a zip archive, in Chinese. A layer that reads or writes archives for its own
// purpose (the .xlsx package) turns the kind, the place and the reason into its own report.
#include <string>

#include "outside/failure.h"

namespace zip {

enum class Fault {
    NotAZip,      // bytes that are no archive at all
    Damaged,      // truncated, records that lie, a wrong CRC, an entry we cannot inflate
    TooLarge,     // past what a zip without Zip64 can hold
    WriteFailed,  // the compressor could not run
};

class ZipError : public outside::Failure {
public:
    ZipError(Fault fault, std::string where, std::string why);
    Fault fault() const { return fault_; }
    const std::string& where() const { return where_; }  // the entry, or "压缩包" for the whole
    const std::string& why() const { return why_; }

private:
    Fault fault_;
    std::string where_, why_;
};

[[noreturn]] void fail(Fault fault, std::string where, std::string why);

}  // namespace zip
