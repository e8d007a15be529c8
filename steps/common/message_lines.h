#pragma once
// A message text from its lines: joined by CR LF, with none after the last.
#include <initializer_list>
#include <string>

#include "operator.h"

namespace steps {

inline std::string message_lines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const auto& line : lines) {
        if (&line != lines.begin()) text += kCrLf;
        text += line;
    }
    return text;
}

}  // namespace steps
