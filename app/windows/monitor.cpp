/*
 * Asks a window's dpi, creates the GUI font by pixel height and carries out the move that a change
 * of dpi asks for.
 */
#include "monitor.h"

namespace win32 {

UINT dpi_of(HWND window) {
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    // Looked up once at run time, so the program also starts where user32.dll has no such
    // function.
    static const auto get = reinterpret_cast<GetDpiForWindowFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (get) return get(window);
    HDC dc = GetDC(nullptr);
    const UINT dpi = UINT(GetDeviceCaps(dc, LOGPIXELSX));
    ReleaseDC(nullptr, dc);
    return dpi;
}

HFONT gui_font(int pixel_height) {
    // A negative height sets the size of the characters without their internal leading. The caller
    // owns the font.
    return CreateFontW(-pixel_height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"宋体");
}

UINT follow_dpi_change(HWND window, WPARAM wparam, LPARAM lparam) {
    const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
    SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                 suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    return HIWORD(wparam);
}

}  // namespace win32
