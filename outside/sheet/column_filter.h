#pragma once
// The columns a reader is asked for. A step that looks up two columns of a table of twenty
// thousand rows has the readers pass over the other cells instead of building them; a sheet read
// so holds the asked columns as the whole read would, and the other columns may be missing.
#include <bitset>
#include <initializer_list>

#include "outside/sheet/sheet.h"

namespace sheet {

class ColumnFilter {
public:
    ColumnFilter() = default;  // every column
    ColumnFilter(std::initializer_list<int> columns) : all_(false) {
        for (int c : columns)
            if (c >= 1 && c <= kMaxCols) wanted_.set(std::size_t(c - 1));
    }
    bool keeps(int column) const {
        return all_ || (column >= 1 && column <= kMaxCols && wanted_.test(std::size_t(column - 1)));
    }

private:
    bool all_ = true;
    std::bitset<kMaxCols> wanted_;
};

}  // namespace sheet
