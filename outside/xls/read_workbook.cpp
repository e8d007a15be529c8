// xls::read_workbook: opens what Excel opens under a .xls name, by looking at the bytes.
#include <algorithm>
#include <cctype>
#include <new>

#include "outside/xls/biff_reader.h"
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

// A bare BIFF5/8 stream, as some exporters write without the compound file around it.
bool looks_like_bare_biff(std::string_view b) {
    if (b.size() < 8 || b[0] != '\x09' || b[1] != '\x08') return false;
    unsigned version = std::uint8_t(b[4]) | std::uint8_t(b[5]) << 8;
    return version == 0x0500 || version == 0x0600;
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

sheet::Workbook read_compound_file(std::string_view bytes) {
    CompoundFile cf(bytes);
    // "Book" is BIFF5's stream; third-party writers spell "Workbook" in other cases.
    if (auto stream = cf.read_stream({u"Workbook", u"Book"})) return read_biff(*stream);
    for (const auto& e : cf.entries())
        if (e.name == u"EncryptedPackage") fail(Fault::PasswordProtected, "");
    fail(Fault::NotAWorkbook, "复合文档中没有工作簿数据");
}

#ifdef STOCKTAKE_XLS_WITHOUT_XLSX
namespace stand_in {
[[noreturn]] sheet::Workbook refuse(std::string_view) { fail(Fault::NotAWorkbook, "尚不支持此格式"); }
}  // namespace stand_in
#define XLSX_READER(name) stand_in::refuse
#else
#define XLSX_READER(name) xlsx::name
#endif

}  // namespace

sheet::Workbook read_workbook(std::string_view bytes) {
    try {
        if (bytes.empty()) fail(Fault::NotAWorkbook, "文件为空");
        if (looks_like_compound_file(bytes)) return read_compound_file(bytes);
        if (bytes.substr(0, 4) == std::string_view("PK\x03\x04", 4)) return XLSX_READER(read_workbook)(bytes);
        if (looks_like_bare_biff(bytes)) return read_biff(bytes);
        switch (markup_of(bytes)) {
        case Markup::SpreadsheetMl: return XLSX_READER(read_spreadsheet_ml)(bytes);
        case Markup::Html: return XLSX_READER(read_html_table)(bytes);
        case Markup::None: break;
        }
        return read_text_table(bytes);
    } catch (const sheet::WorkbookError&) {
        throw;
    } catch (const ReadError& e) {
        throw to_workbook_error(e);
    } catch (const std::bad_alloc&) {
        throw to_workbook_error(ReadError(Fault::TooLarge, "内存不足"));
    } catch (const std::exception& e) {
        throw to_workbook_error(ReadError(Fault::Damaged, ""));
    }
}

}  // namespace xls
