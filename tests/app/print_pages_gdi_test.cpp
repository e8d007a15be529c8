// Page 1 of each print table painted by the GDI painter into a bitmap under wine, against the
// same page painted by Qt on Linux (written by print_pages_qt_test.cpp, which the test command
// runs first): within the budget of page_comparison.h, and each lost or moved piece over it.
// And GDI's printer without a default printer (wine has none).
#include <gtest/gtest.h>

#include <windows.h>

#include <winspool.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "outside/print/default_printer.h"
#include "outside/print/gdi_painter.h"
#include "print_table_pages.h"
#include "tests/outside/print/page_comparison.h"
#include "tests/support/checkers.h"

namespace {

// The page on white at the comparison's resolution, through a DIB section as a screen would.
print_test::Bitmap painted(const print::Document& doc) {
    const double f = print_test::kDpi / 72;
    const int w = int(std::ceil(doc.paper_width * f)), h = int(std::ceil(doc.paper_height * f));
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT all{0, 0, w, h};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    print::paint_page(dc, doc, doc.pages.at(0), f);
    GdiFlush();
    print_test::Bitmap b{w, h, {}};
    const auto* p = static_cast<const std::uint32_t*>(bits);
    b.pixels.assign(p, p + std::size_t(w) * std::size_t(h));
    for (auto& px : b.pixels) px &= 0xFFFFFF;
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return b;
}

// The steps run once for all the tests: under wine each run costs seconds.
const std::vector<print_tables::TablePage>& tables() {
    static const auto made = print_tables::first_pages();
    return made;
}

}  // namespace

TEST(GdiPages, WithinTheBudgetOfQtsAndEveryLostOrMovedPieceOverIt) {
    const std::string folder = print_tables::qt_pages_folder();
    for (const auto& table : tables()) {
        const print_test::Bitmap qt = print_test::read_bmp(folder + "/" + table.name + ".bmp");
        if (qt.width == 0) {
            if (test_support::on_ci()) FAIL() << "CI: Qt's page " << folder << "/" << table.name << ".bmp is missing";
            GTEST_SKIP() << "no Qt page in " << folder << ": run print_pages_qt_test on Linux first";
        }
        const print_test::Bitmap gdi = painted(table.doc);
        if (std::getenv("STOCKTAKE_KEEP_PRINTS")) print_test::write_bmp(folder + "/" + table.name + "-gdi.bmp", gdi);
        const auto same = print_test::compare(qt, gdi);
        std::printf("%s, GDI against Qt: %s\n", table.name.c_str(), print_test::describe(same).c_str());
        EXPECT_TRUE(same.passes()) << table.name << ": " << print_test::describe(same);
        for (const auto& m : print_test::mutations(table.doc)) {
            const auto c = print_test::compare(qt, painted(m.doc));
            std::printf("%s, %s: %s\n", table.name.c_str(), m.what.c_str(), print_test::describe(c).c_str());
            EXPECT_FALSE(c.passes()) << table.name << ": " << m.what << " passes: " << print_test::describe(c);
        }
    }
}

// The DC keeps the objects it had; and the process's count of GDI objects stays where the system
// counts them (Windows; wine reports none).
TEST(GdiPages, PaintingLeavesTheDcAsItWasAndNoGdiObjectBehind) {
    painted(tables()[0].doc);  // the font families' answers are kept from the first painting on
    const DWORD before = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateCompatibleBitmap(dc, 100, 100);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    const UINT kinds[] = {OBJ_FONT, OBJ_PEN, OBJ_BRUSH};
    std::vector<HGDIOBJ> selected;
    for (UINT kind : kinds) selected.push_back(GetCurrentObject(dc, kind));
    for (const auto& table : tables()) print::paint_page(dc, table.doc, table.doc.pages.at(0), 0.2);
    for (std::size_t i = 0; i < selected.size(); ++i) EXPECT_EQ(GetCurrentObject(dc, kinds[i]), selected[i]) << i;
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    for (const auto& table : tables()) painted(table.doc);
    EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), before);
}

TEST(GdiPrinter, NoDefaultPrinterIsNoneAndNothingIsPrinted) {
    DWORD size = 0;
    GetDefaultPrinterW(nullptr, &size);
    if (size != 0) GTEST_SKIP() << "this machine has a default printer";
    EXPECT_EQ(print::print_to_default_printer(tables()[0].doc, "1、店铺初盘-复查打印表"), std::nullopt);
}
