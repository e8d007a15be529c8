#pragma once
// A workbook: ordered, named sheets sharing one style pool.
#include <memory>
#include <string>
#include <vector>

#include "sheet.h"

namespace sheet {

// The file format a workbook came from; saving without a format keeps it (SaveAs' rule).
enum class FileFormat { Xls, Xlsx, Other };

class Workbook {
public:
    Workbook();
    Workbook(Workbook&&) noexcept = default;
    Workbook& operator=(Workbook&&) noexcept = default;

    // Workbooks.Add: a new workbook with one empty sheet named "Sheet1".
    static Workbook with_one_sheet(std::string name = "Sheet1");

    Sheet& add_sheet(std::string name);
    void remove_sheet(int index);  // 1-based
    int sheet_count() const { return int(sheets_.size()); }
    Sheet& sheet(int index);  // 1-based, as Sheets(1)
    const Sheet& sheet(int index) const;
    Sheet* find_sheet(std::string_view name);  // exact name; nullptr when absent

    StylePool& styles() { return *styles_; }
    const StylePool& styles() const { return *styles_; }
    const std::shared_ptr<StylePool>& style_pool() const { return styles_; }

    bool date1904 = false;
    FileFormat source_format = FileFormat::Other;

private:
    std::shared_ptr<StylePool> styles_;
    std::vector<std::unique_ptr<Sheet>> sheets_;
};

}  // namespace sheet
