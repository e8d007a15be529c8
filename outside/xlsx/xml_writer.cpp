#include "xml_writer.h"

#include <charconv>
#include <cmath>

#include "ooxml_text.h"

namespace xlsx {

void append_number(std::string& out, double v) {
    char buf[32];
    if (v == std::floor(v) && std::fabs(v) < 1e15) {  // whole numbers: plain digits, no exponent
        auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v));
        out.append(buf, r.ptr);
        return;
    }
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    for (char* p = buf; p != r.ptr; ++p)
        if (*p == 'e') *p = 'E';
    out.append(buf, r.ptr);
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
