#pragma once
// A forward reader of the few XML shapes that a large part repeats hundred thousands of times
// (<row>, <c r= s= t=>, <v>, <si><t>), read straight from the text instead of through a DOM
// built for each run of rows. It accepts only well-formed XML that it understands whole: at
// anything else (a comment, CDATA, a carriage return, an entity it does not know, a tag it
// cannot close) it refuses, and the caller gives that text to pugixml, which reads it or reports
// the damage as before. What it accepts it reads as pugixml with xml_read.h's options would.
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace xlsx {

// The scanners can be turned off, so that tests read every case both ways and the benchmark
// measures what they save; the program never turns them off.
void set_scanning(bool on);
bool scanning();

// A name compared with a literal, in a few instructions rather than a call to memcmp.
template <std::size_t N>
bool named(std::string_view name, const char (&literal)[N]) {
    return name.size() == N - 1 && std::memcmp(name.data(), literal, N - 1) == 0;
}

struct ScanAttribute {
    std::string_view local;  // the name without its prefix, as xml_read.h compares names
    std::string_view value;  // as written: the scanner refuses values with entities or control characters
};

struct ScanTag {
    std::string_view name;  // qualified ("x:row")
    std::string_view local;
    bool empty = false;  // <c/>
    static constexpr std::size_t kMaxAttributes = 16;
    ScanAttribute attributes[kMaxAttributes];
    std::size_t attribute_count = 0;
    // The first attribute of that local name, as xml_read.h's attribute() finds it; absent gives
    // a null view.
    template <std::size_t N>
    std::string_view attribute(const char (&local_name)[N]) const {
        for (std::size_t i = 0; i < attribute_count; ++i)
            if (named(attributes[i].local, local_name)) return attributes[i].value;
        return {};
    }
};

// The text ends at a byte that stops every loop of the scanner, '<' or NUL, and may be read
// there: the loops then need no test for the end on every byte. The runs that ElementRuns hands
// on end so (at the next element's '<' or the string's NUL), as does any std::string's text.
class XmlScan {
public:
    static bool can_scan(const char* end);
    // Only where can_scan(end).
    XmlScan(const char* begin, const char* end) : at_(begin), end_(end) {}

    const char* at() const { return at_; }
    void rewind(const char* to) { at_ = to; }
    bool at_end() const { return at_ == end_; }
    void skip_blanks() {
        while (*at_ == ' ' || *at_ == '\n' || *at_ == '\t' || *at_ == '\r') ++at_;
    }
    // At "</": the end tag of `name`.
    bool at_end_tag() const { return end_ - at_ >= 2 && at_[0] == '<' && at_[1] == '/'; }
    bool at_start_tag() const;

    // A start tag at the position (no blanks before it). False: refused.
    bool start_tag(ScanTag& tag);
    // The end tag </name> (blanks allowed before its '>').
    bool end_tag(std::string_view name);
    // The text of the element `name`, whose start tag was just read, and its end tag: the text
    // with entities decoded, in `scratch` when it had any. False when the element holds anything
    // but text.
    bool text_element(const ScanTag& tag, std::string& scratch, std::string_view& text);
    // Passes over the element whose start tag was just read, with whatever it holds.
    bool skip_element(const ScanTag& tag);
    // The content of <si> or <is> after its start tag, and its end tag: the text of its <t>
    // children and of the first <t> of each <r> run, joined into `out` (phonetic runs and the
    // rest left out), as shared_strings.cpp and worksheet_reader.cpp join them from a DOM.
    bool string_item(const ScanTag& tag, std::string& out);

    // Short forms of what a sheet's rows repeat a hundred thousand times, as writers put them:
    // <c> with unprefixed one-letter attributes in double quotes (r, s, t), and <v>text</v>. They
    // read what start_tag and text_element read; false, at the same position, for any other
    // shape, which the general calls then read.
    bool cell_start(std::string_view& r, std::string_view& s, std::string_view& t, bool& empty);
    bool value_element(std::string& scratch, std::string_view& text);
    // <si><t>text</t></si>, a shared string without runs: what string_item would join.
    bool plain_string_item(std::string& scratch, std::string_view& text);

private:
    bool text(std::string& scratch, std::string_view& out);  // up to the next '<'
    // open, a text, close, all as written; false, at the same position, for anything else.
    bool text_between(std::string_view open, std::string_view close, std::string& scratch, std::string_view& out);
    const char* at_;
    const char* end_;
};

}  // namespace xlsx
