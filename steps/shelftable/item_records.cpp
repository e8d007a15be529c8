#include "item_records.h"

namespace steps::shelftable {

ItemRecord* ItemRecords::find(const std::string& code) {
    auto it = index_.find(code);
    return it == index_.end() ? nullptr : &records_[it->second];
}

void ItemRecords::add(ItemRecord record) {
    index_.emplace(record.code, records_.size());
    records_.push_back(std::move(record));
}

namespace {

// Upper-case letters to lower case; UTF-8 of other characters stays byte for byte, so a folded
// part is found in a folded text at the same byte offset as in the unfolded text.
std::string fold_case(std::string_view s) {
    std::string out(s);
    for (std::size_t i = 0; i < out.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(out[i]);
        if (b >= 'A' && b <= 'Z') {
            out[i] = char(b - 'A' + 'a');
        } else if (b == 0xEF && i + 2 < out.size() && static_cast<unsigned char>(out[i + 1]) == 0xBC) {
            // U+FF21..U+FF3A (Ａ..Ｚ) are EF BC A1..BA; U+FF41..U+FF5A (ａ..ｚ) are EF BD 81..9A.
            unsigned char t = static_cast<unsigned char>(out[i + 2]);
            if (t >= 0xA1 && t <= 0xBA) {
                out[i + 1] = char(0xBD);
                out[i + 2] = char(t - 0xA1 + 0x81);
            }
            i += 2;
        }
    }
    return out;
}

}  // namespace

bool contains_ignoring_case(std::string_view text, std::string_view part) {
    return fold_case(text).find(fold_case(part)) != std::string::npos;
}

ItemRecords gather_items(const sheet::Sheet& combined) {
    ItemRecords items;
    int last = combined.last_row_in(3);
    for (int r = 2; r <= last; ++r) {
        std::string code = sheet::trim_blanks(sheet::text_of(combined.value(r, 3)));
        if (code.empty()) continue;
        std::string shelf = sheet::trim_blanks(sheet::text_of(combined.value(r, 2)));

        ItemRecord* known = items.find(code);
        if (!known) {
            ItemRecord record{code, {}};
            for (int c = 1; c <= 10; ++c) record.column(c) = combined.value(r, c);
            items.add(std::move(record));
            continue;
        }
        std::string shelves = sheet::text_of(known->column(2));
        if (!shelf.empty() && !contains_ignoring_case(shelves, shelf))
            known->column(2) = shelves.empty() ? shelf : shelves + "/" + shelf;
    }
    return items;
}

}  // namespace steps::shelftable
