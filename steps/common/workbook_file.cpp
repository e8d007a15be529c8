#include "workbook_file.h"

#include "outside/xls/xls.h"
#include "outside/xlsx/xlsx.h"

namespace steps {

sheet::Workbook open_workbook(const files::FileSystem& fs, std::string_view path) {
    return xls::read_workbook(fs.read_bytes(path, kLargestWorkbookBytes));
}

void save_workbook(const files::FileSystem& fs, const sheet::Workbook& wb, std::string_view path,
                   sheet::FileFormat format) {
    std::string bytes = format == sheet::FileFormat::Xlsx ? xlsx::write_workbook(wb) : xls::write_workbook(wb);
    fs.replace_file(path, bytes);
}

}  // namespace steps
