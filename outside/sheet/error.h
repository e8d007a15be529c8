#pragma once
// A failure that reaches the staff: a description in Chinese and a number, as the steps'
// error reports show them.
#include <stdexcept>
#include <string>

namespace sheet {

class WorkbookError : public std::runtime_error {
public:
    WorkbookError(int number, std::string description)
        : std::runtime_error(description), number_(number), description_(std::move(description)) {}
    int number() const { return number_; }
    const std::string& description() const { return description_; }

private:
    int number_;
    std::string description_;
};

// Numbers, kept apart so that a report tells the kinds of fault apart.
namespace error_number {
constexpr int kFileNotFound = 53;
constexpr int kPermissionDenied = 70;
constexpr int kPathAccess = 75;
constexpr int kNotAWorkbook = 1004;     // unrecognised or foreign bytes
constexpr int kDamaged = 1005;          // truncated, cyclic chains, records that lie
constexpr int kPasswordProtected = 1006;
constexpr int kTooLarge = 1007;         // absurd dimensions, more rows than the format holds
constexpr int kWriteFailed = 1008;
}  // namespace error_number

}  // namespace sheet
