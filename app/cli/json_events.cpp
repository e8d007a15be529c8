#include "json_events.h"

#include <cstdio>

#include "outside/text/unicode.h"

namespace cli {
namespace {

std::string json_or_null(const std::optional<std::string>& s) { return s ? json_string(*s) : "null"; }

const char* colour_name(steps::StatusColour c) {
    switch (c) {
        case steps::StatusColour::Blue: return "blue";
        case steps::StatusColour::Green: return "green";
        case steps::StatusColour::Red: return "red";
    }
    return "blue";
}

const char* buttons_name(steps::Buttons b) {
    switch (b) {
        case steps::Buttons::Ok: return "ok";
        case steps::Buttons::YesNo: return "yesno";
        case steps::Buttons::YesNoCancel: return "yesnocancel";
    }
    return "ok";
}

}  // namespace

std::string json_string(std::string_view utf8) {
    std::string out = "\"";
    // Through UTF-16 and back: a malformed byte becomes U+FFFD, so every line stays valid JSON.
    for (char c : text::utf16_to_utf8(text::utf8_to_utf16(utf8))) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
                    out += buf;
                } else {
                    out.push_back(c);
                }
        }
    }
    return out + "\"";
}

std::string event_line(const steps::Event& e) {
    using K = steps::Event::Kind;
    switch (e.kind) {
        case K::Status:
            return "{\"event\":\"status\",\"text\":" + json_string(e.text) + ",\"colour\":\"" +
                   colour_name(e.colour) + "\"}";
        case K::Message:
            return "{\"event\":\"message\",\"title\":" + json_or_null(e.title) +
                   ",\"icon\":" + std::to_string(static_cast<int>(e.icon)) + ",\"buttons\":\"" +
                   buttons_name(e.buttons) + "\",\"text\":" + json_string(e.text) +
                   ",\"answer\":" + json_or_null(e.answer) + "}";
        case K::Input:
            return "{\"event\":\"input\",\"title\":" + json_string(e.title.value_or("")) +
                   ",\"prompt\":" + json_string(e.text) + ",\"default\":" + json_string(e.default_text) +
                   ",\"answer\":" + json_or_null(e.answer) + "}";
        case K::Open:
            return "{\"event\":\"open\",\"path\":" + json_string(e.text) + "}";
        case K::Preview:
            return "{\"event\":\"preview\",\"file\":" + json_string(e.text) + "}";
    }
    return "{}";
}

std::string shortcut_line(const std::string& path) {
    return "{\"event\":\"shortcut\",\"path\":" + json_string(path) + "}";
}

std::string print_line(const std::string& file, const std::optional<std::string>& pdf, int pages) {
    return "{\"event\":\"print\",\"file\":" + json_string(file) + ",\"pdf\":" + json_or_null(pdf) +
           ",\"pages\":" + std::to_string(pages) + "}";
}

std::string command_line(const std::string& line) {
    return "{\"event\":\"command\",\"line\":" + json_string(line) + "}";
}

}  // namespace cli
