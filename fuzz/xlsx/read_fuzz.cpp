// libFuzzer, one target per reader: any bytes open or give a WorkbookError, and what opens is
// written as .xlsx and must read back.
//   package:        the input as a package; or, when it does not start with "PK", as one part
//                   (chosen by its first byte) of a small valid package, so that the XML parsers
//                   get inputs that deflate would otherwise scramble
//   spreadsheet_ml: SpreadsheetML 2003;  html_table: an HTML export
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "outside/sheet/error.h"
#include "outside/xlsx/xlsx.h"
#include "outside/xlsx/zip_package.h"

namespace {

sheet::Workbook read(std::string_view bytes) {
#if defined(FUZZ_READER_spreadsheet_ml)
    return xlsx::read_spreadsheet_ml(bytes);
#elif defined(FUZZ_READER_html_table)
    return xlsx::read_html_table(bytes);
#else
    if (bytes.substr(0, 2) == "PK" || bytes.empty()) return xlsx::read_workbook(bytes);
    static const char* const kParts[] = {"xl/worksheets/sheet1.xml", "xl/styles.xml", "xl/sharedStrings.xml",
                                         "xl/workbook.xml", "xl/theme/theme1.xml"};
    static const std::string kBase = [] {
        sheet::Workbook wb = sheet::Workbook::with_one_sheet();
        wb.sheet(1).set_value(1, 1, std::string("x"));
        return xlsx::write_workbook(wb);
    }();
    std::string_view part = kParts[static_cast<unsigned char>(bytes[0]) % 5];
    xlsx::PackageReader base(kBase);
    xlsx::PackageWriter package;
    for (const char* name : {"[Content_Types].xml", "_rels/.rels", "xl/_rels/workbook.xml.rels", "xl/workbook.xml",
                             "xl/styles.xml", "xl/sharedStrings.xml", "xl/worksheets/sheet1.xml"})
        if (name != part) package.add(name, *base.read(name));
    package.add(std::string(part), std::string(bytes.substr(1)));
    return xlsx::read_workbook(package.finish());
#endif
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    sheet::Workbook wb;
    try {
        wb = read(bytes);
    } catch (const sheet::WorkbookError&) {
        return 0;
    }
    std::string again;
    try {
        again = xlsx::write_workbook(wb);
    } catch (const sheet::WorkbookError&) {
        return 0;  // sheet names or sizes that Excel refuses
    }
    try {
        xlsx::read_workbook(again);
    } catch (const sheet::WorkbookError& e) {
        __builtin_trap();  // we wrote a file we cannot read
    }
    return 0;
}
