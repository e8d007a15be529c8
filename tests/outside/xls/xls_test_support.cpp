#include "xls_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "outside/xls/biff_file.h"

namespace xls_test {

namespace {
struct Scratch {
    std::filesystem::path dir;
    Scratch() {
        dir = std::filesystem::temp_directory_path() / ("stocktake-xls-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};
}  // namespace

std::filesystem::path scratch_dir() {
    static Scratch s;
    return s.dir;
}

std::string run(const std::string& command, int* status) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) {
        if (status) *status = -1;
        return out;
    }
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    int rc = pclose(p);
    if (status) *status = rc;
    return out;
}

bool have_program(const std::string& name) {
    int status = 0;
    run("command -v " + name + " >/dev/null 2>&1", &status);
    return status == 0;
}

std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

bool python_has(const std::string& module) {
    int status = 0;
    run(std::string(kPython) + " -c 'import " + module + "' >/dev/null 2>&1", &status);
    return status == 0;
}

sheet::Workbook read_xls(const std::string& bytes) {
    return xls::with_workbook_errors([&] { return xls::read_biff_file(bytes); });
}

void expect_same_workbook(const sheet::Workbook& a, const sheet::Workbook& b) {
    ASSERT_EQ(a.sheet_count(), b.sheet_count());
    EXPECT_EQ(a.date1904, b.date1904);
    for (int i = 1; i <= a.sheet_count(); ++i) {
        const auto& x = a.sheet(i);
        const auto& y = b.sheet(i);
        SCOPED_TRACE("sheet " + x.name());
        EXPECT_EQ(x.name(), y.name());
        int rows = std::max(x.row_count(), y.row_count()), cols = std::max(x.col_count(), y.col_count());
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c) {
                if (!(x.value(r, c) == y.value(r, c)))
                    ADD_FAILURE() << sheet::cell_name(r, c) << ": " << sheet::text_of(x.value(r, c)) << " became "
                                  << sheet::text_of(y.value(r, c));
                else if (!sheet::is_empty(x.value(r, c)) && !(x.style(r, c) == y.style(r, c)))
                    ADD_FAILURE() << sheet::cell_name(r, c) << ": the style changed";
            }
        for (int c = 1; c <= cols; ++c) {
            SCOPED_TRACE("column " + std::to_string(c));
            EXPECT_NEAR(x.column_width(c), y.column_width(c), 0.01);
            EXPECT_EQ(x.column_hidden(c), y.column_hidden(c));
        }
        for (int r = 1; r <= rows; ++r) {
            SCOPED_TRACE("row " + std::to_string(r));
            auto hx = x.row_height(r), hy = y.row_height(r);
            ASSERT_EQ(hx.has_value(), hy.has_value());
            if (hx) EXPECT_NEAR(*hx, *hy, 0.05);
            EXPECT_EQ(x.row_hidden(r), y.row_hidden(r));
            const sheet::Row* rx = x.row(r);
            const sheet::Row* ry = y.row(r);
            EXPECT_EQ(rx && rx->height && rx->custom_height, ry && ry->height && ry->custom_height);
        }
        auto mx = x.merges(), my = y.merges();
        auto order = [](const sheet::CellRange& p, const sheet::CellRange& q) {
            return std::tie(p.row1, p.col1, p.row2, p.col2) < std::tie(q.row1, q.col1, q.row2, q.col2);
        };
        std::sort(mx.begin(), mx.end(), order);
        std::sort(my.begin(), my.end(), order);
        EXPECT_EQ(mx, my);
        EXPECT_TRUE(x.page_setup() == y.page_setup());
    }
}

}  // namespace xls_test
