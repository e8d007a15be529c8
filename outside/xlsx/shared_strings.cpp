/*
 * Writes the table of distinct strings and reads one back in order. On the writing side add()
 * hands each string its position and write() emits the items in that same order, so the adding has
 * to be finished first. On the reading side ElementRuns groups the incoming pieces into runs of si
 * items; each run goes through XmlScan when it can, and through pugixml when the scanner is off or
 * refuses.
 */
#include "shared_strings.h"

#include <algorithm>

#include "element_runs.h"
#include "ooxml_text.h"
#include "outside/reading/xml_read.h"
#include "xml_scan.h"
#include "xml_writer.h"

namespace xlsx {

using reading::load_xml_fragment, reading::load_xml, reading::is, reading::child;

namespace {
constexpr std::string_view kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// XML readers may trim blanks at the ends of a t element unless xml:space says preserve; blanks
// inside need no mark.
bool edge_blank(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    return !s.empty() && (blank(s.front()) || blank(s.back()));
}
}  // namespace

void SharedStringsWriter::reserve(std::size_t more) {
    index_.make_room(strings_.size(), more, text_at());
    strings_.reserve(strings_.size() + more);
}

std::uint32_t SharedStringsWriter::add(std::string_view s, std::uint64_t h) {
    // strings_.size() is the index a new string would get, so the append has to follow at once to
    // keep index and position equal.
    auto [index, added] = index_.find_or_add(s, h, strings_.size(), text_at());
    if (added) strings_.emplace_back(s);
    return index;
}

void SharedStringsWriter::write(std::size_t references, PackageWriter& package) const {
    std::string& out = package.piece();
    XmlWriter x(out);
    x.declaration();
    x.open("sst").attr("xmlns", kMain).attr("count", references).attr("uniqueCount", strings_.size()).body();
    // flush() comes between items; what the last ones leave in the piece is for the package's
    // end() to compress.
    for (const Stored& stored : strings_) {
        package.flush();
        std::string_view s = stored.view();
        if (edge_blank(s)) out += "<si><t xml:space=\"preserve\">";
        else out += "<si><t>";
        append_xml_text(out, s);
        out += "</t></si>";
    }
    x.close("sst");
}

std::vector<sheet::Value> read_shared_strings(PackageReader& package, const std::string& part) {
    std::vector<sheet::Value> out;
    auto items = [&](pugi::xml_node parent) {
        for (pugi::xml_node si = parent.first_child(); si; si = si.next_sibling()) {
            if (si.type() != pugi::node_element || !is(si, "si")) continue;
            std::string text;
            for (pugi::xml_node part = si.first_child(); part; part = part.next_sibling()) {
                if (is(part, "t")) text += part.child_value();
                else if (is(part, "r")) text += child(part, "t").child_value();
            }
            out.push_back(decode_escapes(text));
        }
    };
    const bool scan = scanning();
    std::string text;
    ElementRuns runs("sst", "si", part, [&](char* run, std::size_t size) {
        if (scan && XmlScan::can_scan(run + size)) {
            // Item by item; where the scanner refuses, the DOM reads the whole run again.
            const std::size_t before = out.size();
            XmlScan items_scan(run, run + size);
            std::string_view item;
            for (;;) {
                items_scan.skip_blanks();
                if (items_scan.at_end()) return;
                if (!items_scan.plain_string_item(text, item)) {
                    ScanTag si;
                    if (!items_scan.start_tag(si) || !named(si.local, "si") || !items_scan.string_item(si, text)) break;
                    item = text;
                }
                // Without _x there is no escape to decode, so the text goes in as it is.
                if (item.find("_x") == std::string_view::npos) out.emplace_back(item);
                else out.push_back(decode_escapes(item));
            }
            // Drops the items the scanner already added: with 100 before the run and a refusal at
            // its 41st item, 140 shrink back to 100, so the DOM pass adds none twice.
            out.resize(before);
        }
        pugi::xml_document doc;
        load_xml_fragment(doc, run, size, part);
        items(doc);
    });
    // A false from read_in_pieces raises no error here: the result is then what was read so far.
    if (!package.read_in_pieces(part, [&](std::string_view piece) { runs.feed(piece); })) return out;
    std::string rest = runs.finish();
    pugi::xml_document doc;
    if (runs.found()) {
        // The declaration and whatever follows </sst>: still well-formed.
        load_xml_fragment(doc, rest.data(), rest.size(), part);
    } else {  // a root of another name: its items all the same
        load_xml(doc, rest, part);
        items(doc.document_element());
    }
    return out;
}

}  // namespace xlsx
