// Page 1 of each print table painted by Qt at the comparison's resolution and written as a BMP
// file, for the GDI painter's test under wine (print_pages_gdi_test.cpp), which runs after the
// Linux tests and compares its own painting with these. Here the comparison's budget is shown to
// see each kind of fault in Qt's own painting.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <filesystem>

#include "outside/print/painter.h"
#include "print_table_pages.h"
#include "tests/outside/print/page_comparison.h"

namespace {

print_test::Bitmap painted(const print::Document& doc) {
    const QImage image = print::page_image(doc, doc.pages.at(0), print_test::kDpi);
    print_test::Bitmap b{image.width(), image.height(), {}};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) b.pixels.push_back(image.pixel(x, y) & 0xFFFFFF);
    return b;
}

}  // namespace

TEST(QtPages, WrittenForTheGdiPainterAndEveryLostOrMovedPieceOverTheBudget) {
    const std::string folder = print_tables::qt_pages_folder();
    std::filesystem::create_directories(folder);
    for (const auto& table : print_tables::first_pages()) {
        ASSERT_EQ(table.doc.pages.size(), 1u) << table.name;
        const print_test::Bitmap page = painted(table.doc);
        print_test::write_bmp(folder + "/" + table.name + ".bmp", page);
        EXPECT_EQ(print_test::read_bmp(folder + "/" + table.name + ".bmp").pixels, page.pixels) << table.name;
        for (const auto& m : print_test::mutations(table.doc)) {
            const auto c = print_test::compare(page, painted(m.doc));
            EXPECT_FALSE(c.passes()) << table.name << ": " << m.what << " passes: " << print_test::describe(c);
            std::printf("%s, %s: %s\n", table.name.c_str(), m.what.c_str(), print_test::describe(c).c_str());
        }
    }
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
