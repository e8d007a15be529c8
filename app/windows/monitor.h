#pragma once
// What every window of the program takes from its monitor: the dpi, the form's font 宋体 at a size
// in pixels, and the place the system gives a window moved onto a monitor of another dpi.
#include <windows.h>

namespace win32 {

// The dpi of the monitor `window` is on; systems before Windows 10 have only the system's.
UINT dpi_of(HWND window);
HFONT gui_font(int pixel_height);
// The form's font, 宋体 9 pt, at `dpi`.
inline HFONT gui_font_at(UINT dpi) { return gui_font(MulDiv(9, int(dpi), 72)); }
// On WM_DPICHANGED: `window` takes the place the system suggests; returns the new dpi.
UINT follow_dpi_change(HWND window, WPARAM wparam, LPARAM lparam);

}  // namespace win32
