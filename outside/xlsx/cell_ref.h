#pragma once
// A1 references as worksheet parts write them ("B12"), read and written without allocating.
#include <string>
#include <string_view>

namespace xlsx {

enum class RefStatus { Ok, Malformed, OutOfRange };

// "B12" -> row 12, column 2. Column letters without digits, or digits alone, are malformed.
RefStatus parse_cell_ref(std::string_view ref, int& row, int& col);

void append_column_letters(std::string& out, int col);
void append_cell_ref(std::string& out, int row, int col);
// "A1:D5", or "A1" for a single cell.
std::string range_ref(int row1, int col1, int row2, int col2);

}  // namespace xlsx
