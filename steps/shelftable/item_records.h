#pragma once
// The second half of button 3, second part: the rows of the combined workbook gathered by item code.
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "outside/sheet/sheet.h"

namespace steps::shelftable {

// The values of A to J of the first row met for a code; column B grows into the list of shelves.
struct ItemRecord {
    std::string code;  // the key: column C's text with blanks around it removed
    std::array<sheet::Value, 10> values;

    const sheet::Value& column(int c) const { return values[c - 1]; }
    sheet::Value& column(int c) { return values[c - 1]; }
};

// Keyed exactly (letter case counts), kept in the order the codes were first met.
class ItemRecords {
public:
    ItemRecord* find(const std::string& code);
    void add(ItemRecord record);
    const std::vector<ItemRecord>& in_order() const { return records_; }
    int count() const { return int(records_.size()); }

private:
    std::vector<ItemRecord> records_;
    std::unordered_map<std::string, std::size_t> index_;
};

// Rows 2 to the last row of column C of the combined sheet. A row without a code is left out; a
// code met again adds its shelf label to column B unless the label already occurs in it.
ItemRecords gather_items(const sheet::Sheet& combined);

// Whether part occurs in text, letters compared without regard to case (ASCII and full-width
// Latin letters), as the shelf list's duplicate test does.
bool contains_ignoring_case(std::string_view text, std::string_view part);

}  // namespace steps::shelftable
