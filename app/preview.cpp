/*
 * Places the preview beside the main window, on the right if it fits there or has at least the
 * room of the left. If neither side reaches kPreviewMinWidth, it lies against the room's right
 * edge and may cover the main window.
 */
#include "preview.h"

#include <algorithm>

namespace app {

ScreenRect preview_place(const ScreenRect& main, const ScreenRect& room, int width, int height) {
    ScreenRect place;
    place.height = std::min(height, room.height);
    place.top = std::clamp(main.top, room.top, room.bottom() - place.height);
    const int on_right = room.right() - (main.right() + kPreviewGap);
    const int on_left = main.left - kPreviewGap - room.left;
    if (std::max(on_right, on_left) < kPreviewMinWidth) {
        place.width = std::min(width, room.width);
        place.left = room.right() - place.width;
    } else if (on_right >= std::min(width, on_left)) {
        place.width = std::min(width, on_right);
        place.left = main.right() + kPreviewGap;
    } else {
        place.width = std::min(width, on_left);
        place.left = main.left - kPreviewGap - place.width;
    }
    return place;
}

}  // namespace app
