// xls::read_workbook: opens what Excel opens under a .xls name, by looking at the bytes.
#include <algorithm>
#include <cctype>

#include "outside/xls/biff_file.h"
#include "outside/xls/cfb_reader.h"
#include "outside/xls/read_error.h"
#include "outside/xls/text_table_reader.h"
#include "outside/xls/xls.h"
#include "outside/xlsx/xlsx.h"

namespace xls {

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
    fail(Fault::NotAWorkbook, "XML 文件不是 Excel 工作簿");
}

}  // namespace

sheet::Workbook read_workbook(std::string_view bytes) {
    return with_workbook_errors([&]() -> sheet::Workbook {
        if (bytes.empty()) fail(Fault::NotAWorkbook, "文件为空");
        if (looks_like_compound_file(bytes) || looks_like_bare_biff(bytes)) return read_biff_file(bytes);
        if (bytes.substr(0, 4) == std::string_view("PK\x03\x04", 4)) return xlsx::read_workbook(bytes);
        switch (markup_of(bytes)) {
        case Markup::SpreadsheetMl: return xlsx::read_spreadsheet_ml(bytes);
        case Markup::Html: return xlsx::read_html_table(bytes);
        case Markup::None: break;
        }
        return read_text_table(bytes);
    });
}

}  // namespace xls
