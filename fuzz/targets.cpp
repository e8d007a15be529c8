#include "targets.h"

#include <string>

#include "outside/failure.h"
#include "outside/open/open.h"
#include "outside/xls/xls.h"
#include "outside/xlsx/xlsx.h"
#include "outside/xlsx/zip_package.h"
#include "outside/zip/zip_reader.h"

namespace fuzz {
namespace {

[[noreturn]] void fault() { __builtin_trap(); }

// What a reader gave must survive our own writers: a workbook we cannot write back (more than
// the format holds) is fine, one we write and cannot read is a fault.
void write_and_read_back(const sheet::Workbook& wb) {
    std::string xls_bytes, xlsx_bytes;
    try {
        xls_bytes = xls::write_workbook(wb);
    } catch (const outside::Failure&) {
    }
    try {
        xlsx_bytes = xlsx::write_workbook(wb);
    } catch (const outside::Failure&) {
    }
    try {
        if (!xls_bytes.empty()) xls::read_workbook(xls_bytes);
        if (!xlsx_bytes.empty()) xlsx::read_workbook(xlsx_bytes);
    } catch (const outside::Failure&) {
        fault();
    }
}

template <typename Read>
bool read_then_round_trip(Read read) {
    sheet::Workbook wb;
    try {
        wb = read();
    } catch (const outside::Failure&) {
        return false;
    }
    write_and_read_back(wb);
    return true;
}

bool compound_file(std::string_view bytes) {
    return read_then_round_trip([&] { return xls::read_workbook(bytes); });
}

// The input as a package; or, when it does not start with "PK", as one part (chosen by its first
// byte) of a small valid package, so that the XML parsers get inputs that deflate would otherwise
// scramble.
sheet::Workbook package_or_part(std::string_view bytes) {
    if (bytes.substr(0, 2) == "PK" || bytes.empty()) return xlsx::read_workbook(bytes);
    static const char* const kParts[] = {"xl/worksheets/sheet1.xml", "xl/styles.xml", "xl/sharedStrings.xml",
                                         "xl/workbook.xml", "xl/theme/theme1.xml"};
    static const std::string kBase = [] {
        sheet::Workbook wb = sheet::Workbook::with_one_sheet();
        wb.sheet(1).set_value(1, 1, std::string("x"));
        return xlsx::write_workbook(wb);
    }();
    const std::string_view part = kParts[static_cast<unsigned char>(bytes[0]) % 5];
    xlsx::PackageReader base(kBase);
    xlsx::PackageWriter package;
    for (const char* name : {"[Content_Types].xml", "_rels/.rels", "xl/_rels/workbook.xml.rels", "xl/workbook.xml",
                             "xl/styles.xml", "xl/sharedStrings.xml", "xl/worksheets/sheet1.xml"})
        if (name != part) package.add(name, *base.read(name));
    package.add(std::string(part), std::string(bytes.substr(1)));
    return xlsx::read_workbook(package.finish());
}

bool xlsx_package(std::string_view bytes) {
    return read_then_round_trip([&] { return package_or_part(bytes); });
}

bool spreadsheet_ml(std::string_view bytes) {
    return read_then_round_trip([&] { return workbook_io::read_spreadsheet_ml(bytes); });
}

bool html_table(std::string_view bytes) {
    return read_then_round_trip([&] { return workbook_io::read_html_table(bytes); });
}

bool text_table(std::string_view bytes) {
    return read_then_round_trip([&] { return workbook_io::read_text_table(bytes); });
}

bool open_any(std::string_view bytes) {
    return read_then_round_trip([&] { return workbook_io::read(bytes); });
}

// Every entry inflated to its end (or to 16 MB, past which a fuzzer's input is only slow).
bool zip_archive(std::string_view bytes) {
    try {
        zip::Archive archive(bytes);
        std::string piece(1 << 16, '\0');
        for (const zip::Archive::Entry& entry : archive.entries()) {
            zip::Archive::Reader reader = archive.open(entry);
            std::size_t total = 0;
            while (std::size_t n = reader.read(piece.data(), piece.size())) {
                total += n;
                if (total > (std::size_t(16) << 20)) break;
            }
        }
        return true;
    } catch (const outside::Failure&) {
        return false;
    }
}

}  // namespace

const Target kTargets[7] = {
    {"compound_file", compound_file}, {"xlsx_package", xlsx_package}, {"spreadsheet_ml", spreadsheet_ml},
    {"html_table", html_table},       {"text_table", text_table},     {"zip", zip_archive},
    {"open", open_any},
};

}  // namespace fuzz
