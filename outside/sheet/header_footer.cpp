/*
 * Splits a header or footer string into left, centre and right text in one pass, and joins three
 * such texts back into one coded string.
 */
#include "header_footer.h"

namespace sheet {

HeaderFooterSections split_header_footer(std::string_view text) {
    HeaderFooterSections out;
    std::string* section = &out.center;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            char code = text[i + 1];
            std::string* next = code == 'L' || code == 'l' ? &out.left
                                : code == 'C' || code == 'c' ? &out.center
                                : code == 'R' || code == 'r' ? &out.right
                                                             : nullptr;
            if (next) {
                // A repeated code appends to its section: "&LA&RB&LC" gives left "AC" and right
                // "B".
                section = next;
                ++i;
                continue;
            }
            // Two-character codes (&&, &P, &") are copied whole, so "&&L" is not a section.
            section->append(text.substr(i, 2));
            ++i;
            continue;
        }
        // A lone & at the very end also lands here and is kept as text.
        section->push_back(text[i]);
    }
    return out;
}

std::string join_header_footer(const std::string& left, const std::string& center, const std::string& right) {
    std::string out;
    // Empty sections write no code, and centre text gets its &C even when it stands alone.
    if (!left.empty()) out += "&L" + left;
    if (!center.empty()) out += "&C" + center;
    if (!right.empty()) out += "&R" + right;
    return out;
}

}  // namespace sheet
