/*
 * Builds the JSON for one event at a time and returns it without a line end, which the caller
 * adds. Texts go through json_text, optional ones through text_or_null, and line serializes the
 * result. event_line chooses the keys by the event's kind; the smaller functions serve happenings
 * that are not a steps::Event.
 */
#include "json_events.h"

#include <nlohmann/json.hpp>

#include "outside/text/unicode.h"

namespace cli {
namespace {

// Keys in the order written: "event" first, so that a reader can dispatch on the line's start.
using Json = nlohmann::ordered_json;

// Malformed UTF-8 becomes U+FFFD by our one decoder first, so every line stays valid JSON and a
// bad byte reads the same here as everywhere else.
Json json_text(std::string_view utf8) {
    // Valid text is copied as it is; only malformed text takes the round trip through UTF-16.
    // Without this, dump() would throw on a bad byte.
    return text::is_valid_utf8(utf8) ? std::string(utf8) : text::utf16_to_utf8(text::utf8_to_utf16(utf8));
}
// An absent value is written as null, not left out, so the key is still there; an empty string
// stays "" and can be told from it.
Json text_or_null(const std::optional<std::string>& s) { return s ? json_text(*s) : Json(nullptr); }

// dump() without an indent adds no line breaks and escapes those inside strings, so one object
// never spans two lines.
std::string line(const Json& j) { return j.dump(); }

}  // namespace

std::string json_string(std::string_view utf8) { return line(json_text(utf8)); }

std::string event_line(const steps::Event& e) {
    using K = steps::Event::Kind;
    switch (e.kind) {
        case K::Status: return line({{"event", "status"}, {"text", json_text(e.text)}, {"colour", steps::name_of(e.colour)}});
        case K::Message:
            return line({{"event", "message"},
                         {"title", text_or_null(e.title)},
                         {"icon", static_cast<int>(e.icon)},
                         {"buttons", steps::name_of(e.buttons)},
                         {"text", json_text(e.text)},
                         {"answer", text_or_null(e.answer)}});
        case K::Input:
            // A missing title becomes "" here, whereas a message writes null.
            return line({{"event", "input"},
                         {"title", json_text(e.title.value_or(""))},
                         {"prompt", json_text(e.text)},
                         {"default", json_text(e.default_text)},
                         {"answer", text_or_null(e.answer)}});
        case K::Open: return line({{"event", "open"}, {"path", json_text(e.text)}});
        case K::Preview: return line({{"event", "preview"}, {"file", json_text(e.text)}});
    }
    // Reached only when no case above matches the kind.
    return "{}";
}

std::string shortcut_line(const std::string& path) { return line({{"event", "shortcut"}, {"path", json_text(path)}}); }

std::string title_line(const std::string& text) { return line({{"event", "title"}, {"text", json_text(text)}}); }

std::string print_line(const std::string& file, const std::optional<std::string>& pdf, int pages) {
    return line({{"event", "print"}, {"file", json_text(file)}, {"pdf", text_or_null(pdf)}, {"pages", pages}});
}

std::string command_line(const std::string& line_text) {
    return line({{"event", "command"}, {"line", json_text(line_text)}});
}

std::string reveal_line(const std::string& path) { return line({{"event", "reveal"}, {"path", json_text(path)}}); }

}  // namespace cli
