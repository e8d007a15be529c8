#include "shared_strings.h"

#include "ooxml_text.h"
#include "xml_read.h"
#include "xml_writer.h"

namespace xlsx {

namespace {
constexpr std::string_view kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

bool edge_blank(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    return !s.empty() && (blank(s.front()) || blank(s.back()));
}
}  // namespace

std::uint32_t SharedStringsWriter::add(std::string_view s) {
    auto [it, fresh] = index_.emplace(s, std::uint32_t(strings_.size()));
    if (fresh) strings_.push_back(s);
    return it->second;
}

std::string SharedStringsWriter::write(std::size_t references) const {
    std::string out;
    std::size_t bytes = 0;
    for (std::string_view s : strings_) bytes += s.size() + 24;
    out.reserve(bytes + 256);
    XmlWriter x(out);
    x.declaration();
    x.open("sst").attr("xmlns", kMain).attr("count", references).attr("uniqueCount", strings_.size()).body();
    for (std::string_view s : strings_) {
        if (edge_blank(s)) out += "<si><t xml:space=\"preserve\">";
        else out += "<si><t>";
        append_xml_text(out, s);
        out += "</t></si>";
    }
    x.close("sst");
    return out;
}

std::vector<std::string> read_shared_strings(std::string xml) {
    pugi::xml_document doc;
    load_xml(doc, xml, "xl/sharedStrings.xml");
    std::vector<std::string> out;
    for (pugi::xml_node si = doc.document_element().first_child(); si; si = si.next_sibling()) {
        if (si.type() != pugi::node_element || !is(si, "si")) continue;
        std::string text;
        for (pugi::xml_node part = si.first_child(); part; part = part.next_sibling()) {
            if (is(part, "t")) text += part.child_value();
            else if (is(part, "r")) text += child(part, "t").child_value();
        }
        out.push_back(decode_escapes(text));
    }
    return out;
}

}  // namespace xlsx
