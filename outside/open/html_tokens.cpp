/*
 * Splits a page into text, start tags and end tags and hands them one by one to a sink until the
 * page ends or the sink returns false. run() alternates between the text before a '<' and what
 * that '<' opens; entities are decoded in text and attribute values, but not inside <style>.
 * Broken markup raises no error: it is taken as text or read up to the end of the page. A single
 * Token is refilled for each call, so a sink has to copy what it wants to keep.
 */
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
// Names without & and ;, compared exactly, so case matters.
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
    // Only the page's side is lowered; the prefix has to be lower case already.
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
        // The limit keeps a lone & from pairing with a far-off semicolon; the longest code point,
        // &#x10FFFF;, has its semicolon at distance 9.
        if (semi != std::string_view::npos && semi - i <= 10) {
            std::string_view body = t.substr(i + 1, semi - i - 1);
            if (!body.empty() && body[0] == '#') {
                bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
                std::string_view digits = body.substr(hex ? 2 : 1);
                unsigned long cp = 0;
                auto r = std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
                // All digits must be used up, or the text stays as it is: &#65; becomes A, &#65x;
                // is left alone.
                if (r.ec == std::errc() && r.ptr == digits.data() + digits.size() && !digits.empty()) {
                    // Zero, surrogates and values above the Unicode range have no usable character
                    // and become U+FFFD.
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
        // An & that starts no known entity is copied, and reading goes on right behind it. Output
        // is not read again, so &amp;lt; gives &lt; and not <.
        out += t[i++];
    }
    return out;
}

namespace {

// One pass over the page: text up to a '<', then what the '<' opens.
class Tokenizer {
public:
    Tokenizer(std::string_view s, const std::function<bool(const Token&)>& sink) : s_(s), sink_(sink) {}

    // Each round moves i_ forward, past the text and then past a comment, a tag or at least the
    // '<', so the loop ends on any input.
    void run() {
        while (i_ < s_.size()) {
            std::size_t lt = s_.find('<', i_);
            if (lt == std::string_view::npos) lt = s_.size();
            if (!emit_text(s_.substr(i_, lt - i_), true)) return;
            if (lt == s_.size()) return;
            i_ = lt;
            if (skip_comment_or_declaration()) continue;
            if (!tag()) return;
        }
    }

private:
    bool emit_text(std::string_view raw, bool decode) {
        // Empty text is not handed on; true tells the caller to continue, as the sink has not
        // stopped.
        if (raw.empty()) return true;
        token_.kind = Token::Text;
        // The token still holds the last tag's name; receivers tell text from tags by the empty
        // name as well.
        token_.name.clear();
        token_.attributes.clear();
        token_.text = decode ? decode_entities(raw) : std::string(raw);
        return sink_(token_);
    }

    // <!-- ... -->, <!DOCTYPE>, <![if ...]>, <?xml ...?>: nothing for the sink.
    bool skip_comment_or_declaration() {
        // Tested before the general "<!" case, because a comment may contain '>' and ends only at
        // "-->". One that is never closed takes the rest of the page.
        if (s_.compare(i_, 4, "<!--") == 0) {
            std::size_t end = s_.find("-->", i_ + 4);
            i_ = end == std::string_view::npos ? s_.size() : end + 3;
            return true;
        }
        if (i_ + 1 < s_.size() && (s_[i_ + 1] == '!' || s_[i_ + 1] == '?')) {
            std::size_t end = s_.find('>', i_);
            i_ = end == std::string_view::npos ? s_.size() : end + 1;
            return true;
        }
        return false;
    }

    // A start or end tag at i_ (a '<' that opens no tag is text); false when the sink stops.
    bool tag() {
        const bool closing = i_ + 1 < s_.size() && s_[i_ + 1] == '/';
        const std::size_t at = i_ + (closing ? 2 : 1);
        std::size_t name_end = at;
        while (name_end < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[name_end])) ||
                                        s_[name_end] == ':' || s_[name_end] == '-' || s_[name_end] == '_'))
            ++name_end;
        // A tag name starts with a letter, so in "1 <5" the '<' goes out as a text of its own and
        // "5" follows as the next one.
        if (name_end == at || !std::isalpha(static_cast<unsigned char>(s_[at]))) {  // a stray '<' is text
            i_ = at;
            return emit_text("<", false);
        }
        token_.kind = closing ? Token::End : Token::Start;
        token_.name = text::lower_ascii(s_.substr(at, name_end - at));
        token_.attributes.clear();
        token_.text.clear();
        const std::size_t gt = attributes(name_end, closing);
        // A tag cut off by the end of the page is still handed on, with the attributes read so
        // far.
        i_ = gt < s_.size() ? gt + 1 : s_.size();
        if (!sink_(token_)) return false;
        // The start tag has gone to the sink first, so a receiver knows that the text which
        // follows belongs to it.
        if (!closing && (token_.name == "script" || token_.name == "style")) return raw_text();
        return true;
    }

    // Attributes from p up to the tag's '>': name, name=value, name="value", name='value'; an end
    // tag's are passed over. The place of the '>' (or the end of the page).
    std::size_t attributes(std::size_t p, bool closing) {
        while (p < s_.size() && s_[p] != '>') {
            // A slash counts as a blank, so <br/> is an ordinary start tag.
            if (space(s_[p]) || s_[p] == '/') {
                ++p;
                continue;
            }
            std::size_t n0 = p;
            while (p < s_.size() && !space(s_[p]) && s_[p] != '=' && s_[p] != '>' && s_[p] != '/') ++p;
            std::string name = text::lower_ascii(s_.substr(n0, p - n0));
            while (p < s_.size() && space(s_[p])) ++p;
            std::string value;
            // ++p steps over the '=', and attribute_value moves p on by reference. An attribute
            // without '=' is kept with an empty value, so its presence can still be tested.
            if (p < s_.size() && s_[p] == '=') value = attribute_value(++p);
            // An end tag's attributes are parsed all the same, so that a '>' inside quotes does
            // not end the tag early. A stray '=' leaves an empty name and is dropped with its
            // value.
            if (!name.empty() && !closing) token_.attributes.push_back({std::move(name), std::move(value)});
        }
        return p;
    }

    // The value from p on, quoted or bare, entities decoded; p ends past it.
    std::string attribute_value(std::size_t& p) {
        while (p < s_.size() && space(s_[p])) ++p;
        std::size_t v0 = p;
        if (p < s_.size() && (s_[p] == '"' || s_[p] == '\'')) {
            // Up to the same quote character, so blanks, '>' and the other quote may stand inside;
            // a missing end quote runs to the end of the page.
            const char q = s_[p++];
            v0 = p;
            while (p < s_.size() && s_[p] != q) ++p;
            std::string value = decode_entities(s_.substr(v0, p - v0));
            if (p < s_.size()) ++p;
            return value;
        }
        while (p < s_.size() && !space(s_[p]) && s_[p] != '>') ++p;
        // A bare value ends at a blank or '>', so the slashes in a/b stay part of it.
        return decode_entities(s_.substr(v0, p - v0));
    }

    // The content of <script> and <style> is not markup: up to its end tag, passed over, or for
    // <style> handed on as one Text.
    bool raw_text() {
        // token_ still holds the tag just handed on, its name in lower case as find_ci needs it.
        std::size_t end = find_ci(s_, i_, "</" + token_.name);
        if (end == std::string_view::npos) end = s_.size();
        const std::size_t from = i_;
        // Left at the "</", so that run() reads the end tag next and the sink sees it.
        i_ = end;
        return token_.name != "style" || emit_text(s_.substr(from, end - from), false);
    }

    std::string_view s_;
    // Held by reference, like the page in s_: both must outlive run(), as they do within
    // tokenize().
    const std::function<bool(const Token&)>& sink_;
    std::size_t i_ = 0;
    Token token_;
};

}  // namespace

void tokenize(std::string_view s, const std::function<bool(const Token&)>& sink) { Tokenizer(s, sink).run(); }

}  // namespace workbook_io::html
