#pragma once
// What the print previews of both windows share: their title, and where they go: beside the main
// window, never over it, wholly on the screen (a store's laptop may have 768 lines).
#include <string>

namespace app {

inline std::string preview_title(const std::string& table_name) { return "打印预览 - " + table_name; }
inline constexpr char kNothingToPrint[] = "没有可打印的内容";

struct ScreenRect {
    int left = 0, top = 0, width = 0, height = 0;
    int right() const { return left + width; }  // the first column past the rectangle
    int bottom() const { return top + height; }
    bool operator==(const ScreenRect&) const = default;
};

inline constexpr int kPreviewGap = 8;         // between the main window and the preview
inline constexpr int kPreviewMinWidth = 320;  // narrower than this, a preview shows too little of a page

// The preview's frame for `main`'s frame on a monitor whose work area is `room`, at most
// `width` × `height`: on the right of the main window, or on its left where more room is,
// narrowed to the room there. Only when neither side has kPreviewMinWidth does it lie on the
// screen's right edge, over part of the main window.
ScreenRect preview_place(const ScreenRect& main, const ScreenRect& room, int width, int height);

}  // namespace app
