#include "display_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "serial_date.h"

namespace sheet {

namespace {

constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool starts_with_nocase(std::string_view s, std::size_t at, std::string_view word) {
    if (s.size() - at < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (lower(s[at + i]) != lower(word[i])) return false;
    return true;
}

// Sections split at ';' outside quotes, escapes and brackets.
std::vector<std::string_view> sections_of(std::string_view format) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '"') {
            auto close = format.find('"', i + 1);
            i = close == std::string_view::npos ? format.size() : close;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;
        } else if (c == '[') {
            auto close = format.find(']', i + 1);
            i = close == std::string_view::npos ? format.size() : close;
        } else if (c == ';') {
            out.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(format.substr(start));
    return out;
}

// One piece of a section: a literal text or a code character (with its run length for dates).
struct Token {
    enum Kind { Literal, Digit, Point, Comma, Percent, Exponent, At, Date, AmPm, Elapsed, Slash } kind;
    std::string text;  // Literal: the text; Digit: '0', '#' or '?'; Date: the code letters; Exponent: "E+"
};

struct Parsed {
    std::vector<Token> tokens;
    bool date = false;
};

Parsed parse_section(std::string_view s) {
    Parsed p;
    auto literal = [&](std::string_view t) {
        if (!p.tokens.empty() && p.tokens.back().kind == Token::Literal) p.tokens.back().text += t;
        else p.tokens.push_back({Token::Literal, std::string(t)});
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        char l = lower(c);
        if (c == '"') {
            auto close = s.find('"', i + 1);
            if (close == std::string_view::npos) close = s.size();
            literal(s.substr(i + 1, close - i - 1));
            i = close;
        } else if (c == '\\') {
            if (i + 1 < s.size()) {
                std::size_t len = 1;  // the escaped character may be several UTF-8 bytes
                while (i + 1 + len < s.size() && (static_cast<unsigned char>(s[i + 1 + len]) & 0xC0) == 0x80) ++len;
                literal(s.substr(i + 1, len));
                i += len;
            }
        } else if (c == '_') {
            literal(" ");  // room the width of the next character: a blank will do
            ++i;
        } else if (c == '*') {
            ++i;  // fill to the cell's width: nothing in a text
        } else if (c == '[') {
            auto close = s.find(']', i + 1);
            if (close == std::string_view::npos) close = s.size();
            std::string_view tag = s.substr(i + 1, close - i - 1);
            if (tag.size() > 1 && tag[0] == '$') {  // [$¥-804]: a currency text, then a locale
                literal(tag.substr(1, tag.find('-') == std::string_view::npos ? tag.npos : tag.find('-') - 1));
            } else if (!tag.empty() && (lower(tag[0]) == 'h' || lower(tag[0]) == 'm' || lower(tag[0]) == 's')) {
                p.tokens.push_back({Token::Elapsed, std::string(tag)});
                p.date = true;
            }  // colours, conditions and [DBNum] tags change no text we draw
            i = close;
        } else if (c == '0' || c == '#' || c == '?') {
            p.tokens.push_back({Token::Digit, std::string(1, c)});
        } else if (c == '.') {
            p.tokens.push_back({Token::Point, "."});
        } else if (c == ',') {
            p.tokens.push_back({Token::Comma, ","});
        } else if (c == '%') {
            p.tokens.push_back({Token::Percent, "%"});
        } else if (l == 'e' && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-')) {
            p.tokens.push_back({Token::Exponent, std::string(s.substr(i, 2))});
            ++i;
        } else if (c == '@') {
            p.tokens.push_back({Token::At, "@"});
        } else if (c == '/') {
            p.tokens.push_back({Token::Slash, "/"});
        } else if (starts_with_nocase(s, i, "am/pm")) {
            p.tokens.push_back({Token::AmPm, "AM/PM"});
            p.date = true;
            i += 4;
        } else if (starts_with_nocase(s, i, "a/p")) {
            p.tokens.push_back({Token::AmPm, "A/P"});
            p.date = true;
            i += 2;
        } else if (l == 'y' || l == 'm' || l == 'd' || l == 'h' || l == 's') {
            std::size_t run = 1;
            while (i + run < s.size() && lower(s[i + run]) == l) ++run;
            p.tokens.push_back({Token::Date, std::string(run, l)});
            p.date = true;
            i += run - 1;
        } else {
            literal(s.substr(i, 1));
        }
    }
    return p;
}

std::string two(int v) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}

std::string date_text(const Parsed& p, double serial, bool date1904) {
    bool twelve_hour = false;
    int decimals = 0;  // tenths to thousandths of a second after "ss"
    for (std::size_t i = 0; i < p.tokens.size(); ++i) {
        if (p.tokens[i].kind == Token::AmPm) twelve_hour = true;
        if (p.tokens[i].kind == Token::Point)
            for (std::size_t j = i + 1; j < p.tokens.size() && p.tokens[j].kind == Token::Digit; ++j) ++decimals;
    }
    // The time is rounded to the shown precision first, so that 12:00:59.6 shows as 12:01:00.
    const double ticks = 86400 * std::pow(10.0, std::min(decimals, 3));
    serial = std::round(serial * ticks) / ticks;
    auto t = date_time_from_serial(serial, date1904);
    if (!t) return "########";  // what Excel shows for a date it cannot show
    const int second = t->second;
    const double fraction = t->fraction;
    const double total_hours = std::floor(serial * 24 + 1e-9);

    std::string out;
    for (std::size_t i = 0; i < p.tokens.size(); ++i) {
        const Token& tok = p.tokens[i];
        const std::string& code = tok.text;
        switch (tok.kind) {
        case Token::Date: {
            char k = code[0];
            std::size_t n = code.size();
            if (k == 'y') {
                out += n <= 2 ? two(t->year % 100) : std::to_string(t->year);
            } else if (k == 'd') {
                if (n == 1) out += std::to_string(t->day);
                else if (n == 2) out += two(t->day);
                else if (n == 3) out += std::string(kDays[t->weekday]).substr(0, 3);
                else out += kDays[t->weekday];
            } else if (k == 'h') {
                int h = t->hour;
                if (twelve_hour) h = h % 12 == 0 ? 12 : h % 12;
                out += n == 1 ? std::to_string(h) : two(h);
            } else if (k == 's') {
                out += n == 1 ? std::to_string(second) : two(second);
            } else {  // m: minutes right after an hour or right before a second, else the month
                auto neighbour_is = [&](int step, char want) {
                    for (std::size_t j = i + step; j < p.tokens.size(); j += step) {
                        if (p.tokens[j].kind == Token::Date) return p.tokens[j].text[0] == want;
                        if (p.tokens[j].kind == Token::Elapsed) return lower(p.tokens[j].text[0]) == want;
                        if (j == 0) break;
                    }
                    return false;
                };
                bool minute = n <= 2 && ((i > 0 && neighbour_is(-1, 'h')) || neighbour_is(1, 's'));
                if (minute) out += n == 1 ? std::to_string(t->minute) : two(t->minute);
                else if (n == 1) out += std::to_string(t->month);
                else if (n == 2) out += two(t->month);
                else if (n == 3) out += std::string(kMonths[t->month - 1]).substr(0, 3);
                else if (n == 5) out += kMonths[t->month - 1][0];
                else out += kMonths[t->month - 1];
            }
            break;
        }
        case Token::Elapsed: {
            char k = lower(code[0]);
            double v = k == 'h' ? total_hours : std::floor(serial * (k == 'm' ? 1440 : 86400) + 1e-6);
            std::string digits = std::to_string((long long)v);
            while (digits.size() < code.size()) digits.insert(0, "0");
            out += digits;
            break;
        }
        case Token::AmPm:
            out += code == "A/P" ? (t->hour < 12 ? "A" : "P") : (t->hour < 12 ? "AM" : "PM");
            break;
        case Token::Point:
            if (decimals > 0) {
                char b[16];
                std::snprintf(b, sizeof b, "%.*f", decimals, fraction);
                out += b + 1;  // ".25" from "0.25"
                while (i + 1 < p.tokens.size() && p.tokens[i + 1].kind == Token::Digit) ++i;
            } else {
                out += '.';
            }
            break;
        default: out += code;
        }
    }
    return out;
}

// Integer digits of a non-negative whole number below 1e300, written out in full.
std::string whole_digits(double v) {
    char b[400];
    std::snprintf(b, sizeof b, "%.0f", v);
    return b;
}

std::string group_thousands(const std::string& digits) {
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string number_text_of(const Parsed& p, double v, bool with_sign) {
    // Where the placeholders are: before the point, after it, in the exponent.
    std::vector<std::size_t> int_digits, frac_digits, exp_digits;
    bool point = false, exponent = false, grouping = false;
    int percents = 0, scaling = 0;
    std::size_t last_digit = 0;
    for (std::size_t i = 0; i < p.tokens.size(); ++i)
        if (p.tokens[i].kind == Token::Digit) last_digit = i;
    for (std::size_t i = 0; i < p.tokens.size(); ++i) {
        const Token& t = p.tokens[i];
        switch (t.kind) {
        case Token::Digit: (exponent ? exp_digits : point ? frac_digits : int_digits).push_back(i); break;
        case Token::Point: if (!exponent) point = true; break;
        case Token::Exponent: exponent = true; break;
        case Token::Percent: ++percents; break;
        case Token::Comma:
            // A comma between placeholders groups thousands; one after the last divides by 1000.
            if (!point && !exponent && !int_digits.empty() && i < last_digit) grouping = true;
            else if (!exponent && i > last_digit) ++scaling;
            else if (!exponent && !point && i < last_digit && int_digits.empty()) grouping = true;
            break;
        case Token::Slash: return number_text(with_sign ? v : std::fabs(v));  // fractions: shown as General
        default: break;
        }
    }
    bool negative = v < 0;
    double a = std::fabs(v) * std::pow(100.0, percents) / std::pow(1000.0, scaling);
    int exp_value = 0;
    if (exponent && a != 0) {
        // Engineering formats (##0.0E+0) keep the exponent a multiple of the integer placeholders.
        int step = int(int_digits.size()) > 1 && p.tokens[int_digits.front()].text == "#" ? int(int_digits.size()) : 1;
        exp_value = int(std::floor(std::log10(a)));
        exp_value = int(std::floor(double(exp_value) / step)) * step;
        if (step == 1) exp_value -= std::max(0, int(int_digits.size()) - 1);
        a /= std::pow(10.0, exp_value);
    }
    const int decimals = int(frac_digits.size());
    double scaled = std::round(a * std::pow(10.0, decimals));
    if (exponent && scaled >= std::pow(10.0, decimals + std::max<int>(1, int(int_digits.size())))) {
        // 9.99E+00 rounded to 10.0: one more in the exponent
        a /= 10, ++exp_value;
        scaled = std::round(a * std::pow(10.0, decimals));
    }
    std::string all = scaled >= 1e300 ? whole_digits(1e300) : whole_digits(scaled);
    while (int(all.size()) <= decimals) all.insert(0, "0");
    std::string int_part = all.substr(0, all.size() - std::size_t(decimals));
    std::string frac_part = all.substr(all.size() - std::size_t(decimals));
    if (int_part == "0") int_part.clear();  // placeholders decide whether a lone zero shows

    // The integer digits, placeholder by placeholder from the right; the leftmost takes the rest.
    std::vector<std::string> at(p.tokens.size());
    if (grouping) {
        std::size_t zeros = 0;
        for (auto i : int_digits) zeros += p.tokens[i].text == "0";
        std::string digits = int_part;
        while (digits.size() < zeros) digits.insert(0, "0");
        if (!int_digits.empty()) at[int_digits.front()] = group_thousands(digits);
        for (std::size_t k = 1; k < int_digits.size(); ++k) at[int_digits[k]] = "";
    } else {
        std::size_t used = 0;
        for (std::size_t k = int_digits.size(); k-- > 0;) {
            std::size_t i = int_digits[k];
            char kind = p.tokens[i].text[0];
            std::string piece;
            if (used < int_part.size()) {
                piece = k == 0 ? int_part.substr(0, int_part.size() - used) : int_part.substr(int_part.size() - used - 1, 1);
                used += piece.size();
            } else {
                piece = kind == '0' ? "0" : kind == '?' ? " " : "";
            }
            at[i] = piece;
        }
    }
    // Decimals left to right; trailing zeros under '#' go, under '?' become blanks.
    std::size_t keep = frac_part.size();
    while (keep > 0 && frac_part[keep - 1] == '0' && p.tokens[frac_digits[keep - 1]].text != "0") --keep;
    for (std::size_t k = 0; k < frac_digits.size(); ++k)
        at[frac_digits[k]] = k < keep ? std::string(1, frac_part[k]) : p.tokens[frac_digits[k]].text == "?" ? " " : "";
    if (exponent) {
        std::string e = std::to_string(std::abs(exp_value));
        std::size_t zeros = 0;
        for (auto i : exp_digits) zeros += p.tokens[i].text == "0";
        while (e.size() < std::max<std::size_t>(zeros, 1)) e.insert(0, "0");
        if (!exp_digits.empty()) at[exp_digits.front()] = e;
        for (std::size_t k = 1; k < exp_digits.size(); ++k) at[exp_digits[k]] = "";
    }

    std::string out;
    if (negative && with_sign) out += '-';
    for (std::size_t i = 0; i < p.tokens.size(); ++i) {
        const Token& t = p.tokens[i];
        switch (t.kind) {
        case Token::Digit: out += at[i]; break;
        case Token::Comma: break;
        case Token::Point: out += '.'; break;
        case Token::Exponent: out += exp_value < 0 ? "E-" : t.text[1] == '+' ? "E+" : "E"; break;
        case Token::At: out += number_text(v); break;
        default: out += t.text;
        }
    }
    return out;
}

bool is_general(std::string_view s) {
    // "General" possibly with a colour or a literal around it is rare; the bare word is the rule.
    while (!s.empty() && s.front() == '[') {
        auto close = s.find(']');
        if (close == std::string_view::npos) break;
        s.remove_prefix(close + 1);
    }
    return s.empty() || (s.size() == 7 && starts_with_nocase(s, 0, "general"));
}

}  // namespace

std::string display_text(const Value& v, std::string_view format, bool date1904) {
    if (!v.is_number()) {
        if (!v.is_text()) return text_of(v);
        // A text shows through the text section: the fourth, or a lone section with '@'.
        auto sections = sections_of(format);
        std::string_view section = sections.size() >= 4 ? sections[3] : sections.size() == 1 ? sections[0] : "@";
        if (section.find('@') == std::string_view::npos) return std::string(v.text());
        std::string out;
        for (const Token& t : parse_section(section).tokens)
            out += t.kind == Token::At ? std::string(v.text()) : t.kind == Token::Literal ? t.text : "";
        return out;
    }
    const double n = v.number();
    auto sections = sections_of(format);
    std::string_view section = sections[0];
    bool with_sign = true;
    if (n < 0 && sections.size() >= 2) {
        section = sections[1];
        with_sign = false;  // the negative section writes its own sign, or none
    } else if (n == 0 && sections.size() >= 3) {
        section = sections[2];
    }
    if (section.empty() && sections.size() > 1) return {};  // an empty section hides the value
    if (is_general(section)) return number_text(with_sign ? n : std::fabs(n));
    Parsed p = parse_section(section);
    if (p.date) return date_text(p, n, date1904);
    bool any_code = false;
    for (const Token& t : p.tokens) any_code |= t.kind != Token::Literal;
    if (!any_code) return p.tokens.empty() ? std::string() : p.tokens.front().text;
    return number_text_of(p, n, with_sign);
}

}  // namespace sheet
