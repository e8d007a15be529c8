/*
 * Stores cell values compactly and converts them to and from text. A short text sits in the
 * value's own bytes, while a longer one goes to a counted block that the last owner returns to the
 * pool. The conversions branch on the kind first, because the payload bytes mean nothing without
 * it, and hand numbers to number_text and texts to parse_number.
 */
#include "value.h"

#include "outside/memory/pool.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>

namespace sheet {

namespace {
constexpr struct {
    ErrorCode code;
    std::string_view text;
} kErrors[] = {
    {ErrorCode::Null, "#NULL!"}, {ErrorCode::Div0, "#DIV/0!"}, {ErrorCode::Value, "#VALUE!"},
    {ErrorCode::Ref, "#REF!"},   {ErrorCode::Name, "#NAME?"},  {ErrorCode::Num, "#NUM!"},
    {ErrorCode::NA, "#N/A"},
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

// The last byte holds the kind and, for a short text, its length too: "abc" gets 16 + 3 = 19. An
// empty text gets 16, so it stays a text and differs from an empty value.
Value::Value(std::string_view text) {
    clear();
    if (text.size() <= kInlineCapacity) {
        // An empty view may carry a null pointer, which memcpy must not be given.
        if (!text.empty()) std::memcpy(bytes_, text.data(), text.size());
        bytes_[kTag] = char(kInlineText + text.size());
        return;
    }
    // The length is kept in 32 bits, and the limit leaves room for the header as well.
    if (text.size() > std::numeric_limits<std::uint32_t>::max() - sizeof(Heap)) throw std::length_error("text too long");
    auto* h = static_cast<Heap*>(memory::pool_allocate(sizeof(Heap) + text.size()));
    h->refs = 1;
    h->size = std::uint32_t(text.size());
    std::memcpy(h->chars(), text.data(), text.size());
    // The pointer fills the front of the value and leaves the tag byte at 15 free.
    std::memcpy(bytes_, &h, sizeof h);
    bytes_[kTag] = char(kHeapText);
}

void Value::release() noexcept {
    // The size passed back must equal the one allocated, header plus text, so h->size may not
    // change during the block's life. The value's own bytes are left as they were, still naming
    // the block.
    if (Heap* h = heap(); h && --h->refs == 0) memory::pool_deallocate(h, sizeof(Heap) + h->size);
}

bool Value::operator==(const Value& other) const noexcept {
    // Kinds are compared before payloads, so the number 1 equals neither TRUE nor the text "1".
    if (kind() != other.kind()) return false;
    switch (kind()) {
    case Kind::Empty: return true;
    case Kind::Number: return number() == other.number();
    // Compares the bytes, wherever each text is stored, so case matters.
    case Kind::Text: return text() == other.text();
    case Kind::Boolean: return boolean() == other.boolean();
    case Kind::Error: return error() == other.error();
    }
    return false;
}

void PrintTo(const Value& v, std::ostream* out) {
    switch (v.kind()) {
    case Value::Kind::Empty: *out << "(empty)"; break;
    case Value::Kind::Number: *out << number_text(v.number()); break;
    // Quotes tell the text "12" from the number 12.
    case Value::Kind::Text: *out << '"' << v.text() << '"'; break;
    default: *out << text_of(v); break;
    }
}

std::string_view error_text(ErrorCode e) {
    for (const auto& x : kErrors)
        if (x.code == e) return x.text;
    // A code outside the table still gets a printable error.
    return "#VALUE!";
}

// Matches the exact spelling: "#n/a" gives none.
std::optional<ErrorCode> error_from_text(std::string_view t) {
    for (const auto& x : kErrors)
        if (x.text == t) return x.code;
    return std::nullopt;
}

std::string number_text(double v) {
    if (!std::isfinite(v)) return "#NUM!";
    // Also catches negative zero, which would otherwise print with a sign.
    if (v == 0) return "0";
    char buf[64];
    double mag = std::fabs(v);
    // Whole numbers (bar codes, counts) as plain digits, rounded to Excel's 15 significant digits.
    if (mag < 1e21 && v == std::trunc(v)) {
        // Below 1e15 a whole number has at most 15 digits, so nothing needs rounding.
        if (mag < 1e15) {
            auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 0);
            return std::string(buf, r.ptr);
        }
        // 15 significant digits, then zeros: "1.23456789012346e+18" -> 1234567890123460000.
        auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
        std::string_view sci(buf, r.ptr - buf);
        auto e = sci.find('e');
        int exponent = std::stoi(std::string(sci.substr(e + 1)));
        std::string digits;
        for (char ch : sci.substr(0, e))
            if (is_digit(ch)) digits += ch;
        // An exponent of 18 means 19 digits, so the 15 kept are padded with four zeros. The
        // exponent is at least 15 here, so this never cuts digits off. The filter above dropped
        // the sign, which the return puts back.
        digits.resize(std::size_t(exponent) + 1, '0');
        return (v < 0 ? "-" : "") + digits;
    }
    // Fifteen digits hide binary noise: 0.1 + 0.2 gives "0.3".
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    std::string s(buf, r.ptr);
    // VBA writes exponents as "1.5E+21", "1E-10".
    if (auto e = s.find('e'); e != std::string::npos) {
        s[e] = 'E';
        if (s[e + 1] != '-' && s[e + 1] != '+') s.insert(e + 1, "+");
    }
    return s;
}

std::string text_of(const Value& v) {
    switch (v.kind()) {
    case Value::Kind::Empty: return {};
    case Value::Kind::Number: return number_text(v.number());
    case Value::Kind::Text: return std::string(v.text());
    case Value::Kind::Boolean: return v.boolean() ? "TRUE" : "FALSE";
    case Value::Kind::Error: return std::string(error_text(v.error()));
    }
    return {};
}

std::string trim_blanks(std::string_view s) {
    auto b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    auto e = s.find_last_not_of(' ');
    return std::string(s.substr(b, e - b + 1));
}

// Scans the whole text against the grammar before converting, so "12kg" is refused rather than
// read as 12.
std::optional<double> parse_number(std::string_view text) {
    auto b = text.find_first_not_of(" \t");
    if (b == std::string_view::npos) return std::nullopt;
    auto e = text.find_last_not_of(" \t");
    std::string_view s = text.substr(b, e - b + 1);
    // Most texts are names and units: one look at the first character settles them.
    if (const char first = s[0]; !is_digit(first) && first != '+' && first != '-' && first != '.') return std::nullopt;

    // Checked first, converted after: only thousands separators and a leading '+' need a copy.
    std::size_t i = 0;
    const bool plus = s[0] == '+';
    if (s[0] == '+' || s[0] == '-') ++i;
    // Integer part; thousands separators only between groups of three digits.
    std::size_t int_start = i, group = 0;
    bool seen_comma = false;
    for (; i < s.size(); ++i) {
        if (is_digit(s[i])) {
            ++group;
        } else if (s[i] == ',') {
            // A comma needs one to three digits before the first and exactly three between later
            // ones. "1,234" passes, "1234,567" fails here with a group of 4, and "12,34" fails
            // after the loop with a last group of 2.
            if (i == int_start || (seen_comma && group != 3) || (!seen_comma && group > 3)) return std::nullopt;
            seen_comma = true;
            group = 0;
        } else {
            break;
        }
    }
    if (seen_comma && group != 3) return std::nullopt;
    std::size_t int_digits = i - int_start;
    std::size_t frac_digits = 0;
    if (i < s.size() && s[i] == '.') {
        ++i;
        for (; i < s.size() && is_digit(s[i]); ++i, ++frac_digits) {
        }
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, "-" and "." do not.
    if (int_digits == 0 && frac_digits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exp_start = i;
        for (; i < s.size() && is_digit(s[i]); ++i) {
        }
        if (i == exp_start) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    std::string clean;
    std::string_view digits = s;
    // from_chars takes neither a leading '+' nor commas, so "+1,234.5" is copied as "1234.5".
    // Other texts are converted in place.
    if (seen_comma || plus) {
        for (std::size_t k = plus ? 1 : 0; k < s.size(); ++k)
            if (s[k] != ',') clean += s[k];
        digits = clean;
    }
    double v = 0;
    auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    // An exponent too large for a double, as in "1e999", gives none instead of infinity.
    if (r.ec != std::errc() || r.ptr != digits.data() + digits.size() || !std::isfinite(v)) return std::nullopt;
    // Turns negative zero, from "-0", into plain zero.
    return v == 0 ? 0.0 : v;
}

std::optional<double> number_of(const Value& v) {
    switch (v.kind()) {
    case Value::Kind::Empty: return 0.0;
    case Value::Kind::Number: return v.number();
    // An empty text gives none here, though an empty value counts as 0.
    case Value::Kind::Text: return parse_number(v.text());
    case Value::Kind::Boolean: return v.boolean() ? -1.0 : 0.0;
    case Value::Kind::Error: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace sheet
