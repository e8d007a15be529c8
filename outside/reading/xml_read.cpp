/*
 * Loads XML through pugixml and reads names and values from it leniently. Parse errors leave as
 * damaged-workbook errors, while a missing node or attribute comes back as a null handle or the
 * caller's fallback. The attribute readers find the attribute by local name and pass its text to
 * the matching value reader. The two walks at the end follow child, sibling and parent links
 * instead of recursing.
 */
#include "outside/reading/xml_read.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "outside/reading/read_error.h"

namespace reading {

namespace {

constexpr unsigned kOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

[[noreturn]] void broken(std::string_view part, const pugi::xml_parse_result& r) {
    damaged(part, std::string("XML 格式错误（第 ") + std::to_string(r.offset) + " 字节：" +
                           r.description() + "）");
}

}  // namespace

void load_xml(pugi::xml_document& doc, std::string& text, std::string_view part) {
    // Parsing rewrites the buffer and the nodes keep pointers into it, so the text must outlive
    // the document and stay unchanged.
    pugi::xml_parse_result r = doc.load_buffer_inplace(text.data(), text.size(), kOptions);
    if (!r) broken(part, r);
    if (!doc.document_element()) damaged(part, "XML 中没有内容");
}

void load_xml_fragment(pugi::xml_document& doc, char* text, std::size_t size, std::string_view part) {
    // A fragment may have several top-level nodes or none, and its encoding is fixed as UTF-8
    // instead of being detected.
    pugi::xml_parse_result r =
        doc.load_buffer_inplace(text, size, kOptions | pugi::parse_fragment, pugi::encoding_utf8);
    if (!r) broken(part, r);
}

// Looks at direct children only; find_descendant searches deeper.
pugi::xml_node child(pugi::xml_node n, const char* local) {
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && is(c, local)) return c;
    return {};
}

pugi::xml_attribute attribute(pugi::xml_node n, const char* local) {
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
        if (std::strcmp(local_name(a.name()), local) == 0) return a;
    return {};
}

bool bool_attr(pugi::xml_node n, const char* local, bool absent) {
    pugi::xml_attribute a = attribute(n, local);
    return a ? bool_value(a.value()) : absent;
}

double number_attr(pugi::xml_node n, const char* local, double absent) {
    pugi::xml_attribute a = attribute(n, local);
    return a ? number_value(a.value(), absent) : absent;
}

long long integer_attr(pugi::xml_node n, const char* local, long long absent) {
    pugi::xml_attribute a = attribute(n, local);
    return a ? integer_value(a.value(), absent) : absent;
}

bool bool_value(std::string_view v) { return v == "1" || v == "true" || v == "on" || v == "True"; }

double number_value(std::string_view v, double absent) {
    while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
    // std::from_chars accepts a minus sign but no plus, so the plus is removed first.
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    double d = 0;
    // The end of the match is not compared with the end of the text, so "12pt" reads as 12. The
    // result does not depend on the locale.
    auto r = std::from_chars(v.data(), v.data() + v.size(), d);
    if (r.ec != std::errc() || !std::isfinite(d)) return absent;
    return d;
}

bool plain_digits(std::string_view v, long long& n) {
    // Nine digits cannot overflow the sum. On false, n may hold part of a number and must not be
    // used.
    if (v.empty() || v.size() > 9) return false;
    n = 0;
    for (char c : v) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    return true;
}

long long integer_value(std::string_view v, long long absent) {
    long long n;
    if (plain_digits(v, n)) return n;  // as nearly every index and count is written
    // NaN can serve as the mark for unreadable, since number_value returns no NaN of its own.
    double d = number_value(v, std::nan(""));
    // Within these bounds the cast cannot overflow and a double still holds each whole number
    // exactly; the cast drops a fraction, so "2.9" gives 2.
    if (std::isnan(d) || d < -9e15 || d > 9e15) return absent;
    return static_cast<long long>(d);
}

// Both walks are iterative: hostile files nest elements deeper than the stack would allow.
pugi::xml_node find_descendant(pugi::xml_node root, const char* local) {
    pugi::xml_node cur = root.first_child();
    while (cur) {
        if (cur.type() == pugi::node_element && is(cur, local)) return cur;
        if (cur.first_child()) {
            cur = cur.first_child();
            continue;
        }
        while (cur != root && !cur.next_sibling()) cur = cur.parent();
        // Climbing back to root means its subtree is done; without this stop the walk would go on
        // into root's own siblings.
        if (cur == root) break;
        cur = cur.next_sibling();
    }
    return {};
}

std::string all_text(pugi::xml_node root) {
    std::string out;
    pugi::xml_node cur = root.first_child();
    while (cur) {
        if (cur.type() == pugi::node_pcdata || cur.type() == pugi::node_cdata) out += cur.value();
        // Text is taken in document order, and only elements are entered.
        if (cur.type() == pugi::node_element && cur.first_child()) {
            cur = cur.first_child();
            continue;
        }
        while (cur != root && !cur.next_sibling()) cur = cur.parent();
        if (cur == root) break;
        cur = cur.next_sibling();
    }
    return out;
}

}  // namespace reading
