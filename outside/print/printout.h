#pragma once
// A saved table handed over to be printed or previewed: its sheet, where it was saved and the
// time of printing. paginate(Printout) is the one way to its pages for the printer, the PDF, the
// count of pages a printout records and the preview.
#include <string>

#include "outside/sheet/sheet.h"
#include "paginate.h"

namespace print {

struct Printout {
    const sheet::Sheet& sheet;
    std::string file;        // where the table was saved (a Windows path): &F and &Z
    Moment printed;          // &D and &T
    bool date1904 = false;   // the workbook's date system, for dates under a number format

    // The file's name without its folder and extension: the print job's and the PDF's name.
    std::string title() const;
};

Document paginate(const Printout&);

}  // namespace print
