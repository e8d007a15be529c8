#include "shelf_files.h"

#include "steps/common/counter16.h"
#include "listed_workbook.h"
#include "outside/xls/xls.h"
#include "shelf_name.h"

namespace steps::shelftable {

int make_shelf_files(const files::FileSystem& fs, const std::vector<files::FileEntry>& exports,
                     const ShelfTablePaths& paths) {
    Counter16 saved;
    for (const auto& entry : exports) {
        std::string shelf = shelf_name(entry.name);
        std::string label = shelf_label(shelf);

        sheet::Workbook book = open_listed_workbook(fs, entry);
        sheet::Sheet& first = book.sheet(1);
        int last = first.last_row_in(1);
        for (int r = 2; r <= last; ++r) first.assign(r, 2, label);

        // The temporary folder is made anew at every run: its files need not wait for the disk.
        fs.write_scratch_file(files::join(paths.temp_folder, shelf_file_name(shelf)), xls::write_workbook(book));
        saved.add_one();
    }
    return saved.value();
}

}  // namespace steps::shelftable
