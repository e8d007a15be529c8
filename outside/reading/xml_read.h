#pragma once
// Reading parts with pugixml: names compared without their namespace prefix (some writers
// use "x:row"), and the value types of the SpreadsheetML schema read leniently.
#include <pugixml.hpp>

#include <cstring>
#include <string>
#include <string_view>

namespace reading {

// Parses text in place (the document points into it). Broken XML is a damaged workbook.
// Keeps text nodes that are only blanks when they are a node's sole text ("<t> </t>").
void load_xml(pugi::xml_document& doc, std::string& text, std::string_view part);
void load_xml_fragment(pugi::xml_document& doc, char* text, std::size_t size, std::string_view part);

inline const char* local_name(const char* name) {
    const char* colon = std::strchr(name, ':');
    return colon ? colon + 1 : name;
}
inline bool is(pugi::xml_node n, const char* local) { return std::strcmp(local_name(n.name()), local) == 0; }

pugi::xml_node child(pugi::xml_node n, const char* local);
// An attribute by its local name ("r:id" and "ss:Index" alike).
pugi::xml_attribute attribute(pugi::xml_node n, const char* local);

// xsd:boolean: "1", "true" (also "on"); anything else is false. Absent gives `absent`.
bool bool_attr(pugi::xml_node n, const char* local, bool absent = false);
double number_attr(pugi::xml_node n, const char* local, double absent);
long long integer_attr(pugi::xml_node n, const char* local, long long absent);
// The same readings of a value present as text (xml_scan.h's attributes).
bool bool_value(std::string_view v);
double number_value(std::string_view v, double absent);
long long integer_value(std::string_view v, long long absent);
// Up to nine digits and nothing else, the shape of nearly every index: read without the general
// number parse.
bool plain_digits(std::string_view v, long long& n);
// The first element of that local name below n, in document order.
pugi::xml_node find_descendant(pugi::xml_node n, const char* local);
// The text of an element and its descendants (rich text runs joined).
std::string all_text(pugi::xml_node n);

}  // namespace reading
