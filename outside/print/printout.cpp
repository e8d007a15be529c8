/*
 * Splits a printout's saved path into folder and file name, by either kind of slash, and passes
 * them on with the sheet to be paginated.
 */
#include "printout.h"

namespace print {
namespace {

std::size_t name_start(const std::string& file) {
    const auto slash = file.find_last_of("\\/");
    return slash == std::string::npos ? 0 : slash + 1;
}

}  // namespace

std::string Printout::title() const {
    const std::string name = file.substr(name_start(file));
    const auto dot = name.find_last_of('.');
    // Only the last extension goes, so "a.b.xlsx" gives "a.b"; a name that starts with its only
    // dot stays whole.
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

Document paginate(const Printout& p) {
    PrintJob job;
    const std::size_t start = name_start(p.file);
    job.file_name = p.file.substr(start);
    job.folder = start == 0 ? std::string() : p.file.substr(0, start - 1);
    job.printed = p.printed;
    job.date1904 = p.date1904;
    return paginate(p.sheet, job);
}

}  // namespace print
