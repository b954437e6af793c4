#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "app/Layout.h"

namespace splash {

// The window's pictures, drawn here rather than loaded from files: the two arrows of cmdUp and
// cmdDown and the program's icon. Pixels are stored row by row, top row first.

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

// A 24-bit picture without transparency: every pixel, the grey background included, is drawn.
struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;  // width * height, row by row from the top
    Rgb At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// One image of the icon: 16 colours (indices into StandardPalette()) with a transparency mask.
struct IconImage {
    int size = 0;                       // width and height in pixels
    std::vector<std::uint8_t> colours;  // size * size palette indices, row by row from the top
    std::vector<bool> transparent;      // size * size; true where the desktop shows through
    std::uint8_t ColourAt(int x, int y) const { return colours[Index(x, y)]; }
    bool TransparentAt(int x, int y) const { return transparent[Index(x, y)]; }

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y * size + x); }
};

// The standard 16-colour palette: black, maroon, green, olive, navy, purple, teal, silver, grey,
// red, lime, yellow, blue, fuchsia, aqua, white.
const std::array<Rgb, 16>& StandardPalette();

// cmdUp's picture: 16 x 8, a black triangle pointing up on grey 192,192,192.
const RgbPicture& ArrowUpPicture();
// cmdDown's picture: the same triangle pointing down.
const RgbPicture& ArrowDownPicture();
// The picture a layout row names; nullptr for LayoutPicture::None.
const RgbPicture* PictureOf(LayoutPicture picture);

// The program's icon: a fanned stack of white sheets outlined in black, small blue marks at the
// top, a blue edge along the side and the bottom, grey lines on the front sheet. Two images,
// 32 x 32 first, then 16 x 16.
const std::array<IconImage, 2>& ProgramIcon();

}  // namespace splash
