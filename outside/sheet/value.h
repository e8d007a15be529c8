#pragma once
// A cell's value and the ways Excel turns values into text and numbers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace sheet {

// Excel's error values, by their BIFF code.
enum class ErrorCode : std::uint8_t {
    Null = 0x00,   // #NULL!
    Div0 = 0x07,   // #DIV/0!
    Value = 0x0F,  // #VALUE!
    Ref = 0x17,    // #REF!
    Name = 0x1D,   // #NAME?
    Num = 0x24,    // #NUM!
    NA = 0x2A,     // #N/A
};

std::string_view error_text(ErrorCode);                    // "#N/A"
std::optional<ErrorCode> error_from_text(std::string_view); // "#N/A" -> NA

struct Empty {
    bool operator==(const Empty&) const = default;
};

// Empty, number, text (UTF-8), boolean or error.
using Value = std::variant<Empty, double, std::string, bool, ErrorCode>;

inline bool is_empty(const Value& v) { return std::holds_alternative<Empty>(v); }
inline bool is_number(const Value& v) { return std::holds_alternative<double>(v); }
inline bool is_text(const Value& v) { return std::holds_alternative<std::string>(v); }

// The text form of a value, as Excel's CStr/Text gives it for a General cell:
// a number as its plain decimal digits with up to 15 significant digits and never
// an exponent for whole numbers (a 13-digit bar code stays 13 digits); empty gives "";
// TRUE/FALSE; "#N/A" and the like.
std::string text_of(const Value&);
std::string number_text(double);

// Whether a text reads as a number the way Excel's IsNumeric/Val reads it: blanks
// around it, a sign, a decimal point, thousands separators and an exponent allowed.
std::optional<double> parse_number(std::string_view text);

// A value read as a number: numbers as they are, number-like texts, booleans (TRUE=-1
// as in VBA), and an empty cell as 0. Anything else gives no number.
std::optional<double> number_of(const Value&);

// Removes leading and trailing blanks (U+0020 only, as VBA's Trim does).
std::string trim_blanks(std::string_view);

}  // namespace sheet
