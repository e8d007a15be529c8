#pragma once
// Page 1 of each print table (buttons 4, 5 and 6) as the printer gets it: the steps run on the
// inputs of print_table_inputs.h at the sample clock, and the printout they hand over laid out.
#include <cstdlib>
#include <string>
#include <vector>

#include "outside/print/printout.h"
#include "print_table_inputs.h"

namespace print_tables {

struct TablePage {
    std::string name;  // for messages and file names: "button4" ...
    print::Document doc;  // its first page only
};

template <class W, class Stage, class Run>
TablePage first_page(const std::string& name, Stage stage, Run run) {
    W w;
    stage(w);
    w.op().add_answer("yes");
    TablePage out{name, {}};
    w.printer().on_print = [&](const print::Printout& p, int) { out.doc = print::paginate(p); };
    run(w);
    if (!out.doc.pages.empty()) out.doc.pages.resize(1);
    return out;
}

inline std::vector<TablePage> first_pages() {
    return {first_page<recheck_test::Workspace>("button4", stage_button4, [](auto& w) { w.button4(); }),
            first_page<recheck_test::Workspace>("button5", stage_button5, [](auto& w) { w.button5(); }),
            first_page<selfcheck_test::Workspace>("button6", stage_button6, [](auto& w) { w.run(); })};
}

// Where the Qt painter's pages are written on Linux and read by the GDI test under wine:
// STOCKTAKE_QT_PAGES (a Linux path), else the Linux build's qt-pages folder (build/qt-pages from
// the project root under wine, where the tests run).
inline std::string qt_pages_folder() {
    const char* given = std::getenv("STOCKTAKE_QT_PAGES");
#ifdef _WIN32
    if (given && *given) return given[0] == '/' ? std::string("Z:") + given : given;
    return "build/qt-pages";
#else
    return given && *given ? given : STOCKTAKE_QT_PAGES_DIR;
#endif
}

}  // namespace print_tables
