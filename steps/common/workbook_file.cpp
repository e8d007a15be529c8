/*
 * Passes whole files as byte strings between the file service and the workbook reader and writer.
 */
#include "workbook_file.h"

#include "outside/open/open.h"

namespace steps {

sheet::Workbook open_workbook(const files::FileSystem& fs, std::string_view path, const sheet::ColumnFilter& columns) {
    return workbook_io::read(fs.read_bytes(path, kLargestWorkbookBytes), columns);
}

std::string workbook_bytes(const sheet::Workbook& wb, sheet::FileFormat format) { return workbook_io::write(wb, format); }

void save_workbook(const files::FileSystem& fs, const sheet::Workbook& wb, std::string_view path,
                   sheet::FileFormat format) {
    // The bytes are complete before replace_file runs, so a failed write leaves the older file
    // untouched.
    fs.replace_file(path, workbook_bytes(wb, format));
}

}  // namespace steps
