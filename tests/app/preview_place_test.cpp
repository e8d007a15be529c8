// Where the print preview goes: beside the main window and never over it, wholly on the screen.
#include <gtest/gtest.h>

#include "app/preview.h"

namespace {

using app::ScreenRect;

// Rectangles are left, top, width, height. The preview must stay inside room; width and height are
// the size it asks for, which it may not get.
struct Case {
    const char* what;
    ScreenRect main, room;
    int width, height;
    ScreenRect expected;
};

// The main window is 527 × 628 with its frame; a page at 100 % asks for about 850 × 1180.
const Case kCases[] = {
    {"room on the right: beside it, as large as asked", {10, 30, 527, 628}, {0, 0, 1920, 1040}, 850, 900, {545, 30, 850, 900}},
    {"too little room on the right: narrowed to it", {0, 0, 527, 628}, {0, 0, 1024, 728}, 850, 1180, {535, 0, 489, 728}},
    {"more room on the left: on the left", {800, 100, 527, 628}, {0, 0, 1366, 728}, 850, 600, {0, 100, 792, 600}},
    {"room on the left only: as large as asked", {900, 100, 527, 628}, {0, 0, 1440, 860}, 600, 600, {292, 100, 600, 600}},
    {"low on the screen: moved up to show whole", {0, 400, 527, 628}, {0, 0, 1366, 728}, 700, 600, {535, 128, 700, 600}},
    {"a second monitor's work area", {1930, 50, 527, 628}, {1920, 0, 1280, 984}, 700, 1200, {2465, 0, 700, 984}},
    {"no side has room: on the screen's right edge", {200, 0, 527, 628}, {0, 0, 1024, 728}, 850, 700, {174, 0, 850, 700}},
};

// The expected places keep 8 between the windows: in the first row 10 + 527 + 8 = 545. In the
// second, 1024 - 535 leaves a width of 489; on the left, 900 - 8 - 600 gives 292. The last row
// gives up the gap and uses 1024 - 850 = 174.
TEST(PreviewPlace, BesideTheMainWindowAndOnTheScreen) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const ScreenRect at = app::preview_place(c.main, c.room, c.width, c.height);
        EXPECT_EQ(at, c.expected) << at.left << "," << at.top << " " << at.width << "×" << at.height;
        // Checked apart from the table, so a row whose expected place runs off the screen fails
        // too.
        EXPECT_GE(at.left, c.room.left);
        EXPECT_LE(at.right(), c.room.right());
        EXPECT_GE(at.top, c.room.top);
        EXPECT_LE(at.bottom(), c.room.bottom());
    }
}

}  // namespace
