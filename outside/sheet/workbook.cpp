/*
 * Keeps the sheets in order and gives them all one style pool, so a style id means the same in
 * each. Positions count from 1 and are checked before use.
 */
#include "workbook.h"

#include <stdexcept>

namespace sheet {

Workbook::Workbook() : styles_(std::make_shared<StylePool>()) {}

Workbook Workbook::with_one_sheet(std::string name) {
    Workbook wb;
    wb.add_sheet(std::move(name));
    return wb;
}

Sheet& Workbook::add_sheet(std::string name) {
    // Sheets are held by pointer, so earlier references survive the list growing.
    sheets_.push_back(std::make_unique<Sheet>(std::move(name), styles_));
    return *sheets_.back();
}

void Workbook::remove_sheet(int index) {
    if (index < 1 || index > sheet_count()) throw std::out_of_range("no such sheet");
    // Destroys the sheet and moves later ones down a position.
    sheets_.erase(sheets_.begin() + (index - 1));
}

Sheet& Workbook::sheet(int index) {
    if (index < 1 || index > sheet_count()) throw std::out_of_range("no such sheet");
    return *sheets_[index - 1];
}

const Sheet& Workbook::sheet(int index) const {
    if (index < 1 || index > sheet_count()) throw std::out_of_range("no such sheet");
    return *sheets_[index - 1];
}

// Among equal names, the first wins.
Sheet* Workbook::find_sheet(std::string_view name) {
    for (auto& s : sheets_)
        if (s->name() == name) return s.get();
    return nullptr;
}

}  // namespace sheet
