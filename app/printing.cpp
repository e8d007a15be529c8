/*
 * Splits a saved table's path into the fields its printed header shows, and has a recording
 * printer count pages by paginating each sheet with the same kind of job.
 */
#include "printing.h"

namespace app {

print::PrintJob print_job(const std::string& file, const steps::LocalTime& now) {
    print::PrintJob job;
    // Either slash ends the folder: "D:\a\b.xls" gives folder "D:\a" and name "b.xls"; without one
    // the folder is empty.
    const auto slash = file.find_last_of("\\/");
    job.file_name = slash == std::string::npos ? file : file.substr(slash + 1);
    job.folder = slash == std::string::npos ? std::string() : file.substr(0, slash);
    job.printed = {now.year, now.month, now.day, now.hour, now.minute};
    return job;
}

std::string table_stem(const std::string& file) {
    std::string name = print_job(file, {}).file_name;
    const auto dot = name.find_last_of('.');
    // A leading dot belongs to the name, so ".xls" stays whole, while "a.b.xls" gives "a.b".
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

void count_printed_pages(steps::RecordingPrinter& printer, steps::Clock clock) {
    printer.count_pages = [clock = std::move(clock)](const sheet::Sheet& sheet) {
        return int(print::paginate(sheet, print_job("", clock())).pages.size());
    };
}

}  // namespace app
