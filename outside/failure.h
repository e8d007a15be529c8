#pragma once
// A failure that reaches the staff: a description in Chinese and a number, as the steps'
// error reports show them. Each layer throws its own kind.
#include <stdexcept>
#include <string>

namespace outside {

class Failure : public std::runtime_error {
public:
    Failure(int number, std::string description)
        : std::runtime_error(description), number_(number), description_(std::move(description)) {}
    int number() const { return number_; }
    const std::string& description() const { return description_; }

private:
    int number_;
    std::string description_;
};

}  // namespace outside
