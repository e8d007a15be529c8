/*
 * Formats numbers and appends attributes and text to the caller's string; the numbers here all go
 * through write_number, so a double is spelled the same in each place.
 */
#include "xml_writer.h"

#include <charconv>
#include <cmath>

#include "ooxml_text.h"

namespace xlsx {

char* write_number(char* p, double v) {
    // Below 1e15 the cast to long long is exact, and -0.0 comes out as 0. From 1e15 up the
    // shortest form is taken, so 1e15 itself becomes 1E+15.
    if (v == std::floor(v) && std::fabs(v) < 1e15)  // whole numbers: plain digits, no exponent
        return std::to_chars(p, p + kNumberRoom, static_cast<long long>(v)).ptr;
    char* end = std::to_chars(p, p + kNumberRoom, v).ptr;
    for (; p != end; ++p)
        if (*p == 'e') *p = 'E';
    return end;
}

void append_number(std::string& out, double v) {
    char buf[kNumberRoom];
    out.append(buf, write_number(buf, v));
}

std::string number_string(double v) {
    std::string s;
    append_number(s, v);
    return s;
}

XmlWriter& XmlWriter::attr(std::string_view name, std::string_view value) {
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
    append_xml_attr(out_, value);
    out_ += '"';
    return *this;
}

XmlWriter& XmlWriter::attr(std::string_view name, double value) {
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
    append_number(out_, value);
    out_ += '"';
    return *this;
}

void XmlWriter::text(std::string_view text) { append_xml_text(out_, text); }

}  // namespace xlsx
