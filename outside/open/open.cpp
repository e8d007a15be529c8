// Opening by the bytes, as Excel does with what is saved under a .xls name.
#include "outside/open/open.h"

#include <algorithm>
#include <cctype>

#include "outside/reading/read_error.h"
#include "outside/xls/xls.h"
#include "outside/xlsx/xlsx.h"

namespace workbook_io {

namespace {

bool contains_ignoring_case(std::string_view hay, std::string_view needle) {
    return std::search(hay.begin(), hay.end(), needle.begin(), needle.end(), [](char a, char b) {
               return std::tolower(std::uint8_t(a)) == std::tolower(std::uint8_t(b));
           }) != hay.end();
}

enum class Markup { None, SpreadsheetMl, Html };

Markup markup_of(std::string_view b) {
    if (b.substr(0, 3) == "\xEF\xBB\xBF") b.remove_prefix(3);
    auto start = b.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos || b[start] != '<') return Markup::None;
    std::string_view head = b.substr(start, 64 * 1024);
    if (head.find("urn:schemas-microsoft-com:office:spreadsheet") != std::string_view::npos)
        return Markup::SpreadsheetMl;
    if (contains_ignoring_case(head, "<html") || contains_ignoring_case(b, "<table")) return Markup::Html;
    reading::not_a_workbook("XML 文件不是 Excel 工作簿");
}

// The text shapes are read whole: they are small, and a filter is only a leave to pass over cells.
sheet::Workbook read_by_shape(std::string_view bytes, const sheet::ColumnFilter& columns) {
    if (bytes.empty()) reading::not_a_workbook("文件为空");
    if (xls::looks_like_biff(bytes)) return xls::read_workbook(bytes, columns);
    if (bytes.substr(0, 4) == std::string_view("PK\x03\x04", 4)) return xlsx::read_workbook(bytes, columns);
    switch (markup_of(bytes)) {
    case Markup::SpreadsheetMl: return read_spreadsheet_ml(bytes);
    case Markup::Html: return read_html_table(bytes);
    case Markup::None: break;
    }
    return read_text_table(bytes);
}

}  // namespace

// Every reader's fault is a reading::ReadError, the steps' WorkbookError; whatever a library lets
// escape becomes one too, never an English what().
sheet::Workbook read(std::string_view bytes, const sheet::ColumnFilter& columns) {
    return reading::with_read_errors([&] { return read_by_shape(bytes, columns); });
}

std::string write(const sheet::Workbook& wb, sheet::FileFormat format) {
    return format == sheet::FileFormat::Xlsx ? xlsx::write_workbook(wb) : xls::write_workbook(wb);
}

}  // namespace workbook_io
