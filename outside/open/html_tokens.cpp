#include "outside/open/html_tokens.h"

#include <cctype>
#include <charconv>

#include "outside/text/unicode.h"

namespace workbook_io::html {

namespace {

struct Named {
    std::string_view name;
    char32_t cp;
};
constexpr Named kEntities[] = {
    {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0},
    {"copy", 0xA9}, {"reg", 0xAE}, {"yen", 0xA5}, {"middot", 0xB7}, {"times", 0xD7}, {"divide", 0xF7},
    {"deg", 0xB0}, {"plusmn", 0xB1}, {"laquo", 0xAB}, {"raquo", 0xBB}, {"ensp", 0x2002}, {"emsp", 0x2003},
    {"thinsp", 0x2009}, {"ndash", 0x2013}, {"mdash", 0x2014}, {"lsquo", 0x2018}, {"rsquo", 0x2019},
    {"ldquo", 0x201C}, {"rdquo", 0x201D}, {"bull", 0x2022}, {"hellip", 0x2026}, {"permil", 0x2030},
    {"euro", 0x20AC}, {"trade", 0x2122}, {"larr", 0x2190}, {"rarr", 0x2192}, {"cent", 0xA2}, {"pound", 0xA3},
    {"sect", 0xA7}, {"para", 0xB6}, {"shy", 0xAD},
};

bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }


bool starts_with_ci(std::string_view s, std::size_t at, std::string_view prefix) {
    if (at + prefix.size() > s.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[at + i])) != prefix[i]) return false;
    return true;
}

std::size_t find_ci(std::string_view s, std::size_t from, std::string_view needle) {
    for (std::size_t i = from; i + needle.size() <= s.size(); ++i)
        if (starts_with_ci(s, i, needle)) return i;
    return std::string_view::npos;
}

}  // namespace

std::string decode_entities(std::string_view t) {
    if (t.find('&') == std::string_view::npos) return std::string(t);
    std::string out;
    out.reserve(t.size());
    std::size_t i = 0;
    while (i < t.size()) {
        if (t[i] != '&') {
            out += t[i++];
            continue;
        }
        std::size_t semi = t.find(';', i);
        if (semi != std::string_view::npos && semi - i <= 10) {
            std::string_view body = t.substr(i + 1, semi - i - 1);
            if (!body.empty() && body[0] == '#') {
                bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
                std::string_view digits = body.substr(hex ? 2 : 1);
                unsigned long cp = 0;
                auto r = std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
                if (r.ec == std::errc() && r.ptr == digits.data() + digits.size() && !digits.empty()) {
                    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
                    text::append_utf8(out, char32_t(cp));
                    i = semi + 1;
                    continue;
                }
            } else {
                bool found = false;
                for (const Named& e : kEntities)
                    if (e.name == body) {
                        text::append_utf8(out, e.cp);
                        found = true;
                        break;
                    }
                if (found) {
                    i = semi + 1;
                    continue;
                }
            }
        }
        out += t[i++];
    }
    return out;
}

void tokenize(std::string_view s, const std::function<bool(const Token&)>& sink) {
    std::size_t i = 0;
    Token token;
    auto emit_text = [&](std::string_view raw, bool decode) {
        if (raw.empty()) return true;
        token.kind = Token::Text;
        token.name.clear();
        token.attributes.clear();
        token.text = decode ? decode_entities(raw) : std::string(raw);
        return sink(token);
    };
    while (i < s.size()) {
        std::size_t lt = s.find('<', i);
        if (lt == std::string_view::npos) lt = s.size();
        if (!emit_text(s.substr(i, lt - i), true)) return;
        if (lt == s.size()) return;
        i = lt;
        if (s.compare(i, 4, "<!--") == 0) {
            std::size_t end = s.find("-->", i + 4);
            i = end == std::string_view::npos ? s.size() : end + 3;
            continue;
        }
        if (i + 1 < s.size() && (s[i + 1] == '!' || s[i + 1] == '?')) {  // doctype, <![if ...]>, <?xml
            std::size_t end = s.find('>', i);
            i = end == std::string_view::npos ? s.size() : end + 1;
            continue;
        }
        bool closing = i + 1 < s.size() && s[i + 1] == '/';
        std::size_t at = i + (closing ? 2 : 1);
        std::size_t name_end = at;
        while (name_end < s.size() && (std::isalnum(static_cast<unsigned char>(s[name_end])) || s[name_end] == ':' ||
                                       s[name_end] == '-' || s[name_end] == '_'))
            ++name_end;
        if (name_end == at || !std::isalpha(static_cast<unsigned char>(s[at]))) {  // a stray '<' is text
            if (!emit_text("<", false)) return;
            i = at;
            continue;
        }
        token.kind = closing ? Token::End : Token::Start;
        token.name = text::lower_ascii(s.substr(at, name_end - at));
        token.attributes.clear();
        token.text.clear();
        std::size_t p = name_end;
        // Attributes: name, name=value, name="value", name='value'.
        while (p < s.size() && s[p] != '>') {
            if (space(s[p]) || s[p] == '/') {
                ++p;
                continue;
            }
            std::size_t n0 = p;
            while (p < s.size() && !space(s[p]) && s[p] != '=' && s[p] != '>' && s[p] != '/') ++p;
            std::string name = text::lower_ascii(s.substr(n0, p - n0));
            while (p < s.size() && space(s[p])) ++p;
            std::string value;
            if (p < s.size() && s[p] == '=') {
                ++p;
                while (p < s.size() && space(s[p])) ++p;
                if (p < s.size() && (s[p] == '"' || s[p] == '\'')) {
                    char q = s[p++];
                    std::size_t v0 = p;
                    while (p < s.size() && s[p] != q) ++p;
                    value = decode_entities(s.substr(v0, p - v0));
                    if (p < s.size()) ++p;
                } else {
                    std::size_t v0 = p;
                    while (p < s.size() && !space(s[p]) && s[p] != '>') ++p;
                    value = decode_entities(s.substr(v0, p - v0));
                }
            }
            if (!name.empty() && !closing) token.attributes.push_back({std::move(name), std::move(value)});
        }
        i = p < s.size() ? p + 1 : s.size();
        if (!sink(token)) return;
        // Raw text: the content of <script> and <style> is not markup.
        if (!closing && (token.name == "script" || token.name == "style")) {
            std::string end_tag = "</" + token.name;
            std::size_t end = find_ci(s, i, end_tag);
            if (end == std::string_view::npos) end = s.size();
            if (token.name == "style" && !emit_text(s.substr(i, end - i), false)) return;
            i = end;
        }
    }
}

}  // namespace workbook_io::html
