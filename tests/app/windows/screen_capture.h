#pragma once
// What the screen shows in a rectangle, read back as the staff would see it, and kept as a .bmp.
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace window_test {

struct Capture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row from the top
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    // The longest run of `colour` along any row.
    int widest_run(std::uint32_t colour) const;
    int count_other_than(std::initializer_list<std::uint32_t> colours) const;
};

Capture capture_screen(const RECT& area);
// The client area of `window`, of any process.
Capture capture_client(HWND window);
void write_bmp(const Capture&, const std::filesystem::path&);

}  // namespace window_test
