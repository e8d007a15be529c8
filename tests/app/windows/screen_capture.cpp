/*
 * Copies a rectangle of the screen into 32-bit pixels, which can then be measured by colour or
 * written out as a bitmap file. capture_client() turns a window's client area into screen
 * coordinates and leaves the copying to capture_screen(). The source is the screen and not the
 * window, so whatever covers the window is captured with it.
 */
#include "screen_capture.h"

#include <algorithm>
#include <fstream>

namespace window_test {

int Capture::widest_run(std::uint32_t colour) const {
    int widest = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0, run = 0; x < width; ++x) {
            // A row of paper, paper, desk, paper gives runs of 1, 2, 0, 1, so the widest is 2. The
            // run starts anew in each row and cannot wrap round the edge.
            run = at(x, y) == colour ? run + 1 : 0;
            widest = std::max(widest, run);
        }
    return widest;
}

int Capture::count_other_than(std::initializer_list<std::uint32_t> colours) const {
    return int(std::count_if(pixels.begin(), pixels.end(),
                             [&](std::uint32_t p) { return std::find(colours.begin(), colours.end(), p) == colours.end(); }));
}

Capture capture_screen(const RECT& area) {
    Capture c{int(area.right - area.left), int(area.bottom - area.top), {}};
    // An empty or reversed rectangle gives a 0 by 0 capture, for which both measures are 0.
    if (c.width <= 0 || c.height <= 0) return {};
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, c.width, c.height);
    HGDIOBJ before = SelectObject(dc, bitmap);
    BitBlt(dc, 0, 0, c.width, c.height, screen, area.left, area.top, SRCCOPY);
    // GetDIBits requires that the bitmap is not selected into a device context, so it is taken out
    // first.
    SelectObject(dc, before);
    BITMAPINFO info{};
    // The negative height asks for rows from the top down, the order at() indexes. At 32 bits a
    // pixel rows need no padding, so width times height elements hold them exactly.
    info.bmiHeader = {sizeof info.bmiHeader, c.width, -c.height, 1, 32, BI_RGB};
    c.pixels.resize(std::size_t(c.width) * std::size_t(c.height));
    GetDIBits(dc, bitmap, 0, UINT(c.height), c.pixels.data(), &info, DIB_RGB_COLORS);
    // The unused high byte is cleared, or comparing with a colour such as 0xFFFFFF could fail.
    for (std::uint32_t& p : c.pixels) p &= 0xFFFFFF;  // BGRA in memory is 0x00RRGGBB
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return c;
}

Capture capture_client(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    // Maps the rectangle as two points, its top left and bottom right corners.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return capture_screen(client);
}

void write_bmp(const Capture& c, const std::filesystem::path& path) {
    BITMAPINFOHEADER info{sizeof info, c.width, -c.height, 1, 32, BI_RGB};
    const DWORD bytes = DWORD(c.pixels.size() * 4);
    // The pixels start right after the two headers, as there is no colour table. A capture of 100
    // by 50 has 20000 pixel bytes and a file size of 14 + 40 + 20000 = 20054.
    BITMAPFILEHEADER file{0x4D42, DWORD(sizeof(BITMAPFILEHEADER) + sizeof info + bytes), 0, 0,
                          DWORD(sizeof(BITMAPFILEHEADER) + sizeof info)};
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&info), sizeof info);
    out.write(reinterpret_cast<const char*>(c.pixels.data()), std::streamsize(bytes));
}

}  // namespace window_test
