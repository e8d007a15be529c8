#pragma once
// The one place that emits XML for the parts we write: elements, attributes and text,
// escaped as ooxml_text.h says. Appends to a string the caller owns.
#include <string>
#include <string_view>

namespace xlsx {

// Shortest decimal form that reads back to the same double ("0.1", "1234567890123", "1E+20").
void append_number(std::string& out, double v);
// The same into room of kNumberRoom bytes at p; returns the end.
constexpr std::size_t kNumberRoom = 32;
char* write_number(char* p, double v);
std::string number_string(double v);

class XmlWriter {
public:
    explicit XmlWriter(std::string& out) : out_(out) {}

    void declaration() { out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"; }
    XmlWriter& open(std::string_view tag) {  // "<tag"; attributes may follow
        out_ += '<';
        out_ += tag;
        return *this;
    }
    XmlWriter& attr(std::string_view name, std::string_view value);
    XmlWriter& attr(std::string_view name, const char* value) { return attr(name, std::string_view(value)); }
    XmlWriter& attr(std::string_view name, const std::string& value) { return attr(name, std::string_view(value)); }
    XmlWriter& attr(std::string_view name, double value);
    XmlWriter& attr(std::string_view name, int value) { return attr(name, double(value)); }
    XmlWriter& attr(std::string_view name, unsigned value) { return attr(name, double(value)); }
    XmlWriter& attr(std::string_view name, std::size_t value) { return attr(name, double(value)); }
    void empty() { out_ += "/>"; }  // ends an open tag as an empty element
    void body() { out_ += '>'; }    // ends an open tag; children or text follow
    void text(std::string_view text);
    void close(std::string_view tag) {
        out_ += "</";
        out_ += tag;
        out_ += '>';
    }
    // <tag>text</tag>
    void element(std::string_view tag, std::string_view text) {
        open(tag).body();
        this->text(text);
        close(tag);
    }
    std::string& out() { return out_; }

private:
    std::string& out_;
};

}  // namespace xlsx
