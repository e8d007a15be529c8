#include "value.h"

#include <charconv>
#include <cmath>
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

std::string_view error_text(ErrorCode e) {
    for (const auto& x : kErrors)
        if (x.code == e) return x.text;
    return "#VALUE!";
}

std::optional<ErrorCode> error_from_text(std::string_view t) {
    for (const auto& x : kErrors)
        if (x.text == t) return x.code;
    return std::nullopt;
}

std::string number_text(double v) {
    if (!std::isfinite(v)) return "#NUM!";
    if (v == 0) return "0";
    char buf[64];
    double mag = std::fabs(v);
    // Whole numbers (bar codes, counts) as plain digits, rounded to Excel's 15 significant digits.
    if (mag < 1e21 && v == std::trunc(v)) {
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
        digits.resize(std::size_t(exponent) + 1, '0');
        return (v < 0 ? "-" : "") + digits;
    }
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
    struct {
        std::string operator()(const Empty&) const { return {}; }
        std::string operator()(double d) const { return number_text(d); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(bool b) const { return b ? "TRUE" : "FALSE"; }
        std::string operator()(ErrorCode e) const { return std::string(error_text(e)); }
    } visit;
    return std::visit(visit, v);
}

std::string trim_blanks(std::string_view s) {
    auto b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    auto e = s.find_last_not_of(' ');
    return std::string(s.substr(b, e - b + 1));
}

std::optional<double> parse_number(std::string_view text) {
    auto b = text.find_first_not_of(" \t");
    if (b == std::string_view::npos) return std::nullopt;
    auto e = text.find_last_not_of(" \t");
    std::string_view s = text.substr(b, e - b + 1);

    std::string clean;
    std::size_t i = 0;
    if (s[i] == '+' || s[i] == '-') {
        if (s[i] == '-') clean += '-';
        ++i;
    }
    // Integer part; thousands separators only between groups of three digits.
    std::size_t int_start = i, group = 0;
    bool seen_comma = false;
    for (; i < s.size(); ++i) {
        if (is_digit(s[i])) {
            clean += s[i];
            ++group;
        } else if (s[i] == ',') {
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
        clean += '.';
        ++i;
        for (; i < s.size() && is_digit(s[i]); ++i, ++frac_digits) clean += s[i];
    }
    if (int_digits == 0 && frac_digits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        clean += 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) clean += s[i++];
        std::size_t exp_start = i;
        for (; i < s.size() && is_digit(s[i]); ++i) clean += s[i];
        if (i == exp_start) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    double v = 0;
    auto r = std::from_chars(clean.data(), clean.data() + clean.size(), v);
    if (r.ec != std::errc() || !std::isfinite(v)) return std::nullopt;
    return v == 0 ? 0.0 : v;
}

std::optional<double> number_of(const Value& v) {
    if (std::holds_alternative<Empty>(v)) return 0.0;
    if (auto d = std::get_if<double>(&v)) return *d;
    if (auto s = std::get_if<std::string>(&v)) return parse_number(*s);
    if (auto b = std::get_if<bool>(&v)) return *b ? -1.0 : 0.0;
    return std::nullopt;
}

}  // namespace sheet
