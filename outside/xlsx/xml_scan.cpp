#include "xml_scan.h"

#include <atomic>

#include "outside/text/unicode.h"

namespace xlsx {

namespace {

std::atomic<bool> g_scanning{true};

// What a byte is to the scanner, looked up in one table: names and values are most of what a
// row's tags hold. Name characters as the scanner takes them are ASCII letters, digits, '_',
// '-', '.', ':'; names with other characters are legal XML, just never written by the programs
// we read, and refused.
enum : unsigned char { kName = 1, kColon = 2, kValueStop = 4, kTextStop = 8, kBlank = 16, kNameStart = 32 };
struct ByteKinds {
    unsigned char of[256] = {};
    constexpr ByteKinds() {
        for (int c = 'a'; c <= 'z'; ++c) of[c] = of[c - 'a' + 'A'] = kName | kNameStart;
        for (int c = '0'; c <= '9'; ++c) of[c] = kName;
        of[int('-')] = of[int('.')] = kName;
        of[int('_')] = kName | kNameStart;
        of[int(' ')] = of[int('\n')] = of[int('\t')] = of[int('\r')] = kBlank;
        of[int(':')] = kName | kColon;
        // In a value: its end, an entity, markup, or what pugixml would turn into a blank.
        for (int c = 0; c < 0x20; ++c) of[c] |= kValueStop;
        of[int('"')] |= kValueStop, of[int('\'')] |= kValueStop, of[int('&')] |= kValueStop, of[int('<')] |= kValueStop;
        // In text: markup, an entity, a line end that pugixml folds, the end of its C string.
        of[int('<')] |= kTextStop, of[int('&')] |= kTextStop, of[int('\r')] |= kTextStop, of[0] |= kTextStop;
    }
    bool is(char c, unsigned char kind) const { return of[static_cast<unsigned char>(c)] & kind; }
};
constexpr ByteKinds kBytes;
bool name_start(char c) { return kBytes.is(c, kNameStart); }

// One entity at s ('&'), decoded onto out; the length it took, or 0 for one the scanner leaves
// to pugixml (unknown names, which it keeps as written; character 0, surrogates and numbers past
// Unicode, which it would write as bytes no UTF-8 reader takes).
std::size_t entity(const char* s, const char* end, std::string& out) {
    const std::string_view rest(s, std::size_t(end - s));
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
    for (const auto& [name, c] : kNamed)
        if (rest.starts_with(name)) {
            out += c;
            return name.size();
        }
    if (!rest.starts_with("&#")) return 0;
    const bool hex = rest.size() > 2 && rest[2] == 'x';
    std::size_t i = hex ? 3 : 2;
    char32_t code = 0;
    std::size_t digits = 0;
    for (; i < rest.size() && digits <= 7; ++i, ++digits) {
        const char c = rest[i];
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (hex && (c | 0x20) >= 'a' && (c | 0x20) <= 'f') d = (c | 0x20) - 'a' + 10;
        else break;
        code = code * (hex ? 16 : 10) + char32_t(d);
    }
    if (digits == 0 || digits > 7 || i == rest.size() || rest[i] != ';') return 0;
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    text::append_utf8(out, code);
    return i + 1;
}

}  // namespace

void set_scanning(bool on) { g_scanning.store(on, std::memory_order_relaxed); }
bool scanning() { return g_scanning.load(std::memory_order_relaxed); }

bool XmlScan::can_scan(const char* end) { return *end == '<' || *end == '\0'; }

bool XmlScan::at_start_tag() const { return end_ - at_ >= 2 && at_[0] == '<' && name_start(at_[1]); }

bool XmlScan::start_tag(ScanTag& tag) {
    const char* p = at_;
    const char* const end = end_;
    if (end - p < 2 || p[0] != '<' || !name_start(p[1])) return false;
    // A name from p; `local` is what follows its first colon, as xml_read.h's local_name().
    auto read_name = [&](std::string_view& name, std::string_view& local) {
        const char* start = p;
        const char* colon = nullptr;
        for (; kBytes.is(*p, kName); ++p)
            if (kBytes.is(*p, kColon) && !colon) colon = p;
        name = std::string_view(start, std::size_t(p - start));
        local = colon ? std::string_view(colon + 1, std::size_t(p - colon - 1)) : name;
    };
    auto skip_blanks = [&] {
        while (kBytes.is(*p, kBlank)) ++p;
    };
    ++p;
    read_name(tag.name, tag.local);
    std::size_t count = 0;
    for (;;) {
        const char* before_blanks = p;
        skip_blanks();
        if (p == end) return false;
        if (*p == '>') {
            tag.empty = false;
            break;
        }
        if (*p == '/') {
            if (++p == end || *p != '>') return false;
            tag.empty = true;
            break;
        }
        // An attribute; it must stand apart from the name or the value before it.
        if (p == before_blanks || !name_start(*p) || count == ScanTag::kMaxAttributes) return false;
        ScanAttribute& a = tag.attributes[count];
        std::string_view qualified;
        read_name(qualified, a.local);
        skip_blanks();
        if (p == end || *p != '=') return false;
        ++p;
        skip_blanks();
        if (p == end || (*p != '"' && *p != '\'')) return false;
        const char quote = *p++;
        const char* value = p;
        // Values the scanner takes as written: no entity, no markup, no character that
        // pugixml would turn into a blank.
        for (;;) {
            while (!kBytes.is(*p, kValueStop)) ++p;
            if (p == end) return false;
            if (*p == quote) break;
            if (*p != '"' && *p != '\'') return false;
            ++p;  // the other quote, a character of the value
        }
        a.value = std::string_view(value, std::size_t(p - value));
        ++count;
        ++p;
    }
    tag.attribute_count = count;
    at_ = p + 1;
    return true;
}

bool XmlScan::cell_start(std::string_view& r, std::string_view& s, std::string_view& t, bool& empty) {
    const char* p = at_;
    if (end_ - p < 3 || p[0] != '<' || p[1] != 'c') return false;
    p += 2;
    r = s = t = {};
    for (;;) {
        const char* before_blanks = p;
        while (kBytes.is(*p, kBlank)) ++p;
        if (*p == '>') {
            empty = false;
            break;
        }
        if (*p == '/') {
            if (p[1] != '>') return false;
            empty = true;
            ++p;
            break;
        }
        // The text ends at '<' or NUL, which no test below takes: p[1] and p[2] are there to read.
        if (p == before_blanks || p[1] != '=' || p[2] != '"') return false;
        std::string_view* value = *p == 'r' ? &r : *p == 's' ? &s : *p == 't' ? &t : nullptr;
        if (!value) return false;
        p += 3;
        const char* start = p;
        while (!kBytes.is(*p, kValueStop)) ++p;
        if (*p != '"') return false;
        if (!value->data()) *value = std::string_view(start, std::size_t(p - start));  // the first, as attribute() finds
        ++p;
    }
    at_ = p + 1;
    return true;
}

bool XmlScan::text_between(std::string_view open, std::string_view close, std::string& scratch, std::string_view& out) {
    const char* const start = at_;
    if (std::size_t(end_ - start) < open.size() + close.size() || std::memcmp(start, open.data(), open.size()) != 0)
        return false;
    at_ += open.size();
    if (text(scratch, out) && std::size_t(end_ - at_) >= close.size() && std::memcmp(at_, close.data(), close.size()) == 0) {
        at_ += close.size();
        return true;
    }
    at_ = start;
    return false;
}

bool XmlScan::value_element(std::string& scratch, std::string_view& out) {
    return text_between("<v>", "</v>", scratch, out);
}

bool XmlScan::plain_string_item(std::string& scratch, std::string_view& out) {
    return text_between("<si><t>", "</t></si>", scratch, out);
}

bool XmlScan::end_tag(std::string_view name) {
    const std::size_t n = name.size();
    if (std::size_t(end_ - at_) < n + 3 || at_[0] != '<' || at_[1] != '/') return false;
    const char* p = at_ + 2;
    for (char c : name)
        if (*p++ != c) return false;
    while (kBytes.is(*p, kBlank)) ++p;
    if (p == end_ || *p != '>') return false;
    at_ = p + 1;
    return true;
}

bool XmlScan::text(std::string& scratch, std::string_view& out) {
    const char* start = at_;
    const char* p = at_;
    bool decoded = false;
    for (;;) {
        while (!kBytes.is(*p, kTextStop)) ++p;
        if (p == end_ || *p == '<') break;
        if (*p != '&') return false;  // a line end that pugixml folds, or the end of its C string
        if (!decoded) scratch.clear();
        decoded = true;
        scratch.append(start, std::size_t(p - start));
        std::size_t n = entity(p, end_, scratch);
        if (n == 0) return false;
        p += n;
        start = p;
    }
    if (decoded) {
        scratch.append(start, std::size_t(p - start));
        out = scratch;
    } else {
        out = std::string_view(start, std::size_t(p - start));
    }
    at_ = p;
    return true;
}

bool XmlScan::text_element(const ScanTag& tag, std::string& scratch, std::string_view& out) {
    if (tag.empty) {
        out = {};
        return true;
    }
    return text(scratch, out) && end_tag(tag.name);
}

// Elements inside it in any depth, each closed by its own name; text anywhere.
bool XmlScan::skip_element(const ScanTag& tag) {
    if (tag.empty) return true;
    constexpr std::size_t kDepth = 32;
    std::string_view open[kDepth];
    std::size_t depth = 0;
    open[depth++] = tag.name;
    std::string scratch;
    std::string_view ignored;
    while (depth > 0) {
        if (!text(scratch, ignored) || at_ == end_) return false;
        if (at_end_tag()) {
            if (!end_tag(open[--depth])) return false;
            continue;
        }
        ScanTag inner;
        if (!start_tag(inner)) return false;
        if (inner.empty) continue;
        if (depth == kDepth) return false;
        open[depth++] = inner.name;
    }
    return true;
}

bool XmlScan::string_item(const ScanTag& tag, std::string& out) {
    out.clear();
    if (tag.empty) return true;
    std::string scratch;
    std::string_view piece;
    for (;;) {
        skip_blanks();
        if (at_end_tag()) return end_tag(tag.name);
        ScanTag part;
        if (!start_tag(part)) return false;
        if (named(part.local, "t")) {
            if (!text_element(part, scratch, piece)) return false;
            out += piece;
        } else if (named(part.local, "r") && !part.empty) {
            bool first = true;  // a run's first <t> only
            for (;;) {
                skip_blanks();
                if (at_end_tag()) {
                    if (!end_tag(part.name)) return false;
                    break;
                }
                ScanTag inner;
                if (!start_tag(inner)) return false;
                if (first && named(inner.local, "t")) {
                    if (!text_element(inner, scratch, piece)) return false;
                    out += piece;
                    first = false;
                } else if (!skip_element(inner)) {
                    return false;
                }
            }
        } else if (!skip_element(part)) {
            return false;
        }
    }
}

}  // namespace xlsx
