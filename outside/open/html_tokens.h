#pragma once
// A tolerant HTML tokenizer for table exports: real exports are not XML (unquoted attributes,
// unclosed <td>, stray '<'), so nothing here fails; it yields tags and text in order.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace workbook_io::html {

struct Attribute {
    std::string name;  // lower case
    std::string value;  // entities decoded
};

struct Token {
    enum Kind { Start, End, Text } kind;
    std::string name;  // tag name, lower case ("x:str" keeps its prefix)
    std::vector<Attribute> attributes;
    std::string text;  // Text: entities decoded; the raw content of <style> comes as Text too
    const std::string* attribute(std::string_view n) const {
        for (const auto& a : attributes)
            if (a.name == n) return &a.value;
        return nullptr;
    }
};

// Calls `sink` for every token; returning false stops the walk.
void tokenize(std::string_view html, const std::function<bool(const Token&)>& sink);

// &amp; &lt; &nbsp; &#20013; &#x4E2D; and the other common names; unknown ones stay as written.
std::string decode_entities(std::string_view text);

}  // namespace workbook_io::html
