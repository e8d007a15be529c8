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

// "m" means minutes right after an hour or right before a second, else the month.
bool means_minutes(const Parsed& p, std::size_t i) {
    auto neighbour_is = [&](int step, char want) {
        for (std::size_t j = i + step; j < p.tokens.size(); j += step) {
            if (p.tokens[j].kind == Token::Date) return p.tokens[j].text[0] == want;
            if (p.tokens[j].kind == Token::Elapsed) return lower(p.tokens[j].text[0]) == want;
            if (j == 0) break;
        }
        return false;
    };
    return p.tokens[i].text.size() <= 2 && ((i > 0 && neighbour_is(-1, 'h')) || neighbour_is(1, 's'));
}

// One run of y, m, d, h or s.
std::string date_part(const Parsed& p, std::size_t i, const DateTime& t, bool twelve_hour) {
    const std::string& code = p.tokens[i].text;
    const std::size_t n = code.size();
    switch (code[0]) {
    case 'y': return n <= 2 ? two(t.year % 100) : std::to_string(t.year);
    case 'd':
        if (n == 1) return std::to_string(t.day);
        if (n == 2) return two(t.day);
        if (n == 3) return std::string(kDays[t.weekday]).substr(0, 3);
        return kDays[t.weekday];
    case 'h': {
        int h = t.hour;
        if (twelve_hour) h = h % 12 == 0 ? 12 : h % 12;
        return n == 1 ? std::to_string(h) : two(h);
    }
    case 's': return n == 1 ? std::to_string(t.second) : two(t.second);
    default:
        if (means_minutes(p, i)) return n == 1 ? std::to_string(t.minute) : two(t.minute);
        if (n == 1) return std::to_string(t.month);
        if (n == 2) return two(t.month);
        if (n == 3) return std::string(kMonths[t.month - 1]).substr(0, 3);
        if (n == 5) return std::string(1, kMonths[t.month - 1][0]);
        return kMonths[t.month - 1];
    }
}

// [h], [mm], [ss]: the whole hours, minutes or seconds since day 0, at least as many digits as
// the code's letters.
std::string elapsed_part(const std::string& code, double serial) {
    const char k = lower(code[0]);
    const double v = k == 'h' ? std::floor(serial * 24 + 1e-9) : std::floor(serial * (k == 'm' ? 1440 : 86400) + 1e-6);
    std::string digits = std::to_string((long long)v);
    while (digits.size() < code.size()) digits.insert(0, "0");
    return digits;
}

// Tenths to thousandths of a second: the placeholders after the point.
int second_decimals(const Parsed& p) {
    int decimals = 0;
    for (std::size_t i = 0; i < p.tokens.size(); ++i)
        if (p.tokens[i].kind == Token::Point)
            for (std::size_t j = i + 1; j < p.tokens.size() && p.tokens[j].kind == Token::Digit; ++j) ++decimals;
    return decimals;
}

std::string date_text(const Parsed& p, double serial, bool date1904) {
    const bool twelve_hour = std::any_of(p.tokens.begin(), p.tokens.end(), [](const Token& t) { return t.kind == Token::AmPm; });
    const int decimals = second_decimals(p);
    // The time is rounded to the shown precision first, so that 12:00:59.6 shows as 12:01:00.
    const double ticks = 86400 * std::pow(10.0, std::min(decimals, 3));
    serial = std::round(serial * ticks) / ticks;
    auto t = date_time_from_serial(serial, date1904);
    if (!t) return "########";  // what Excel shows for a date it cannot show

    std::string out;
    for (std::size_t i = 0; i < p.tokens.size(); ++i) {
        const Token& tok = p.tokens[i];
        switch (tok.kind) {
        case Token::Date: out += date_part(p, i, *t, twelve_hour); break;
        case Token::Elapsed: out += elapsed_part(tok.text, serial); break;
        case Token::AmPm:
            out += tok.text == "A/P" ? (t->hour < 12 ? "A" : "P") : (t->hour < 12 ? "AM" : "PM");
            break;
        case Token::Point:
            if (decimals > 0) {
                char b[16];
                std::snprintf(b, sizeof b, "%.*f", decimals, t->fraction);
                out += b + 1;  // ".25" from "0.25"
                while (i + 1 < p.tokens.size() && p.tokens[i + 1].kind == Token::Digit) ++i;
            } else {
                out += '.';
            }
            break;
        default: out += tok.text;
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

// Where a section's placeholders are (before the point, after it, in the exponent) and what the
// codes around them do to the value.
struct Placeholders {
    std::vector<std::size_t> int_digits, frac_digits, exp_digits;  // token indexes
    bool exponent = false, grouping = false, fraction = false;
    int percents = 0, scaling = 0;
};

Placeholders placeholders_of(const Parsed& p) {
    Placeholders h;
    bool point = false;
    std::size_t last_digit = 0;
    for (std::size_t i = 0; i < p.tokens.size(); ++i)
        if (p.tokens[i].kind == Token::Digit) last_digit = i;
    for (std::size_t i = 0; i < p.tokens.size(); ++i) {
        switch (p.tokens[i].kind) {
        case Token::Digit: (h.exponent ? h.exp_digits : point ? h.frac_digits : h.int_digits).push_back(i); break;
        case Token::Point: if (!h.exponent) point = true; break;
        case Token::Exponent: h.exponent = true; break;
        case Token::Percent: ++h.percents; break;
        case Token::Comma:
            // A comma between placeholders groups thousands; one after the last divides by 1000.
            if (!point && !h.exponent && !h.int_digits.empty() && i < last_digit) h.grouping = true;
            else if (!h.exponent && i > last_digit) ++h.scaling;
            else if (!h.exponent && !point && i < last_digit && h.int_digits.empty()) h.grouping = true;
            break;
        case Token::Slash: h.fraction = true; break;
        default: break;
        }
    }
    return h;
}

// The value's digits as the placeholders round it: the whole part ("" for zero, the placeholders
// decide whether a lone zero shows), the decimals, and the exponent.
struct Digits {
    std::string int_part, frac_part;
    int exponent = 0;
};

Digits digits_of(const Parsed& p, const Placeholders& h, double magnitude) {
    double a = magnitude * std::pow(100.0, h.percents) / std::pow(1000.0, h.scaling);
    Digits d;
    if (h.exponent && a != 0) {
        // Engineering formats (##0.0E+0) keep the exponent a multiple of the integer placeholders.
        const int n = int(h.int_digits.size());
        const int step = n > 1 && p.tokens[h.int_digits.front()].text == "#" ? n : 1;
        d.exponent = int(std::floor(std::floor(std::log10(a)) / step)) * step;
        if (step == 1) d.exponent -= std::max(0, n - 1);
        a /= std::pow(10.0, d.exponent);
    }
    const int decimals = int(h.frac_digits.size());
    double scaled = std::round(a * std::pow(10.0, decimals));
    if (h.exponent && scaled >= std::pow(10.0, decimals + std::max<int>(1, int(h.int_digits.size())))) {
        // 9.99E+00 rounded to 10.0: one more in the exponent
        a /= 10, ++d.exponent;
        scaled = std::round(a * std::pow(10.0, decimals));
    }
    std::string all = scaled >= 1e300 ? whole_digits(1e300) : whole_digits(scaled);
    while (int(all.size()) <= decimals) all.insert(0, "0");
    d.int_part = all.substr(0, all.size() - std::size_t(decimals));
    d.frac_part = all.substr(all.size() - std::size_t(decimals));
    if (d.int_part == "0") d.int_part.clear();
    return d;
}

// The whole part, placeholder by placeholder from the right; the leftmost takes the rest. Under
// grouping the first placeholder takes them all, with the thousands separated.
void place_whole_part(const Parsed& p, const Placeholders& h, const std::string& int_part, std::vector<std::string>& at) {
    if (h.grouping) {
        std::size_t zeros = 0;
        for (auto i : h.int_digits) zeros += p.tokens[i].text == "0";
        std::string digits = int_part;
        while (digits.size() < zeros) digits.insert(0, "0");
        if (!h.int_digits.empty()) at[h.int_digits.front()] = group_thousands(digits);
        for (std::size_t k = 1; k < h.int_digits.size(); ++k) at[h.int_digits[k]] = "";
        return;
    }
    std::size_t used = 0;
    for (std::size_t k = h.int_digits.size(); k-- > 0;) {
        const std::size_t i = h.int_digits[k];
        const char kind = p.tokens[i].text[0];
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
void place_decimals(const Parsed& p, const Placeholders& h, const std::string& frac_part, std::vector<std::string>& at) {
    std::size_t keep = frac_part.size();
    while (keep > 0 && frac_part[keep - 1] == '0' && p.tokens[h.frac_digits[keep - 1]].text != "0") --keep;
    for (std::size_t k = 0; k < h.frac_digits.size(); ++k)
        at[h.frac_digits[k]] = k < keep ? std::string(1, frac_part[k]) : p.tokens[h.frac_digits[k]].text == "?" ? " " : "";
}

void place_exponent(const Parsed& p, const Placeholders& h, int exponent, std::vector<std::string>& at) {
    std::string e = std::to_string(std::abs(exponent));
    std::size_t zeros = 0;
    for (auto i : h.exp_digits) zeros += p.tokens[i].text == "0";
    while (e.size() < std::max<std::size_t>(zeros, 1)) e.insert(0, "0");
    if (!h.exp_digits.empty()) at[h.exp_digits.front()] = e;
    for (std::size_t k = 1; k < h.exp_digits.size(); ++k) at[h.exp_digits[k]] = "";
}

std::string number_text_of(const Parsed& p, double v, bool with_sign) {
    const Placeholders h = placeholders_of(p);
    if (h.fraction) return number_text(with_sign ? v : std::fabs(v));  // fractions: shown as General
    const Digits d = digits_of(p, h, std::fabs(v));
    std::vector<std::string> at(p.tokens.size());  // what each placeholder shows
    place_whole_part(p, h, d.int_part, at);
    place_decimals(p, h, d.frac_part, at);
    if (h.exponent) place_exponent(p, h, d.exponent, at);

    std::string out;
    if (v < 0 && with_sign) out += '-';
    for (std::size_t i = 0; i < p.tokens.size(); ++i) {
        const Token& t = p.tokens[i];
        switch (t.kind) {
        case Token::Digit: out += at[i]; break;
        case Token::Comma: break;
        case Token::Point: out += '.'; break;
        case Token::Exponent: out += d.exponent < 0 ? "E-" : t.text[1] == '+' ? "E+" : "E"; break;
        case Token::At: out += number_text(v); break;
        default: out += t.text;
        }
    }
    return out;
}

}  // namespace

bool is_general(std::string_view s) {
    // "General" possibly with a colour or a literal around it is rare; the bare word is the rule.
    while (!s.empty() && s.front() == '[') {
        auto close = s.find(']');
        if (close == std::string_view::npos) break;
        s.remove_prefix(close + 1);
    }
    return s.empty() || (s.size() == 7 && starts_with_nocase(s, 0, "general"));
}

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
