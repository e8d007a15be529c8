/*
 * Turns the arguments into Options in one pass from left to right and throws UsageError at the
 * first one that does not fit. Options fill fields and actions are appended in the order given.
 * Since parsing ends before anything runs, an option written after an action holds for that action
 * too.
 */
#include "options.h"

#include <cctype>
#include <charconv>

#include "app/store_form.h"
#include "outside/files/native_path.h"

namespace cli {
namespace {

// The whole string must be one number: "7x" stops before the end, "99999999999" overflows, and a
// leading space or plus sign is refused by from_chars. A minus sign passes, so callers check the
// range.
std::optional<int> integer(const std::string& s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

// rfind from position 0 tests only the start, so "text:" alone is a valid, empty answer.
bool valid_answer(const std::string& a) {
    return a == "yes" || a == "no" || a == "cancel" || a.rfind("text:", 0) == 0;
}

}  // namespace

std::optional<steps::LocalTime> parse_now(const std::string& text) {
    // Exactly 19 characters: digits where digits belong, the separators in their places.
    static constexpr char kPattern[] = "dddd-dd-dd dd:dd:dd";
    // sizeof counts the closing zero: 20 - 1 = 19.
    if (text.size() != sizeof kPattern - 1) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (kPattern[i] == 'd' ? !digit : text[i] != kPattern[i]) return std::nullopt;
    }
    // The loop has proved each group to be two or four digits, so integer has a value to
    // dereference.
    auto num = [&](std::size_t at, std::size_t len) { return *integer(text.substr(at, len)); };
    steps::LocalTime t{num(0, 4), num(5, 2), num(8, 2), num(11, 2), num(14, 2), num(17, 2)};
    // February has 29 here, so the table lets 2023-02-29 through and the leap test refuses it.
    // 1900 is no leap year, 2000 is one.
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (t.year % 4 == 0 && t.year % 100 != 0) || t.year % 400 == 0;
    // The month is tested first because it indexes kDays: 00 or 13 must stop the chain before the
    // lookup.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > kDays[t.month - 1] ||
        (t.month == 2 && t.day == 29 && !leap) || t.hour > 23 || t.minute > 59 || t.second > 59)
        return std::nullopt;
    return t;
}

Options parse_options(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, and the loop's own step then passes it. The next argument is
        // taken whatever it looks like: "type --now" types "--now". The reference a still names
        // the option afterwards.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(a + " needs a value");
            return args[++i];
        };
        if (a == "--drive") {
            const std::string& v = value();
            // The size is tested before the characters are read. "D=" is refused for want of a
            // folder; "d=/x" maps D to /x.
            if (v.size() < 3 || v[1] != '=' || !std::isalpha(static_cast<unsigned char>(v[0])))
                throw UsageError("--drive wants X=DIR, got: " + v);
            o.drives.emplace_back(static_cast<char>(std::toupper(static_cast<unsigned char>(v[0]))),
                                  files::native_path(v.substr(2)));
        } else if (a == "--desktop") {
            o.desktop = files::native_path(value());
        } else if (a == "--now") {
            const std::string& v = value();
            // Given twice, the later value wins; drives and answers accumulate instead.
            o.now = parse_now(v);
            if (!o.now) throw UsageError("--now wants \"YYYY-MM-DD HH:MM:SS\", got: " + v);
        } else if (a == "--answer") {
            const std::string& v = value();
            if (!valid_answer(v)) throw UsageError("--answer wants yes, no, cancel or text:STRING, got: " + v);
            o.answers.push_back(v);
        } else if (a == "--wait-limit") {
            const std::string& v = value();
            std::optional<int> n = integer(v);
            if (!n || *n < 1) throw UsageError("--wait-limit wants a number of seconds, 1 or more, got: " + v);
            o.wait_limit_seconds = *n;
        } else if (a == "--print-to") {
            o.print_to = files::native_path(value());
        } else if (a == "select" || a == "click") {
            const std::string& v = value();
            std::optional<int> n = integer(v);
            bool select = a == "select";
            // select counts from 0, click from 1.
            if (!n || (select ? (*n < 0 || *n >= static_cast<int>(app::kStoreList.size())) : (*n < 1 || *n > 7)))
                throw UsageError(a + (select ? " wants a store list index 0 to 4" : " wants a button 1 to 7") +
                                 ", got: " + v);
            o.actions.push_back({select ? Action::Kind::Select : Action::Kind::Click, {}, *n});
        } else if (a == "type" || a == "custom" || a == "wait") {
            Action::Kind kind = a == "type" ? Action::Kind::Type : a == "custom" ? Action::Kind::Custom : Action::Kind::Wait;
            o.actions.push_back({kind, value(), 0});
        } else {
            throw UsageError("unknown option or action: " + a);
        }
    }
    if (o.actions.empty()) throw UsageError("no action given");
    return o;
}

}  // namespace cli
