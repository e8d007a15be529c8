#pragma once
// Text as OOXML carries it: XML escaping, the _xHHHH_ escape for characters XML cannot hold
// [ECMA-376 Part 1 §22.4.2.4 ST_Xstring]. Encodings themselves are outside/text's.
#include <cstddef>
#include <string>
#include <string_view>

namespace xlsx {

// Element text: & < > escaped; control characters other than tab and line feed (and CR, which
// an XML parser would fold into a line feed) as _xHHHH_; a literal "_xHHHH_" guarded as
// "_x005F_xHHHH_"; bytes that are not UTF-8 become U+FFFD.
void append_xml_text(std::string& out, std::string_view text);

// Attribute values: & < > " escaped, tab, LF and CR as character references, other control
// characters dropped (attributes have no _xHHHH_ in Excel's reading), bad UTF-8 as U+FFFD.
void append_xml_attr(std::string& out, std::string_view text);

// Undoes the _xHHHH_ escapes of a string read from a part.
std::string decode_escapes(std::string_view text);

}  // namespace xlsx
